#include "ui/dashboard/PresentationUIImage.h"

#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Scene.h"
#include "services/storage/ImageLoaderQueue.h"
#include "services/utils/TextureTools.h"
#include "widgets/Spinner.h"

#include <cmath>

namespace Korvel {

void PresentationUIImage::Describe(korvel::Properties<PresentationUIImage>& /*properties*/) {}

void PresentationUIImage::OnCreate() {
    if (auto* own = GetComponent<korvel::RectTransform>()) {
        rect = own;
        originalSizeDelta = own->SizeDelta();
        own->SetSizeDelta({100, 100});
    }
}

void PresentationUIImage::OnDestroy() {
    if (listening) {
        if (ImageLoaderQueue* queue = ImageLoaderQueue::Instance()) {
            queue->ImageLoaded.Unsubscribe(this);
        }
    }
}

void PresentationUIImage::LoadImage(const std::string& url) {
    ImageLoaderQueue* queue = ImageLoaderQueue::Instance();
    if (!queue) {
        return;
    }
    if (ImageLoaderQueue::Sprite known = queue->CheckDownloadedSprite(url)) {
        ShowPicture(known);
        return;
    }
    imageUrl = url;
    queue->AddUrlToQueue(url);
    if (!listening) {
        listening = true;
        queue->ImageLoaded.Subscribe(
            this, [this](const std::string& loaded, const ImageLoaderQueue::Sprite& sprite) {
                if (loaded != imageUrl) {
                    return;
                }
                listening = false;
                ImageLoaderQueue::Instance()->ImageLoaded.Unsubscribe(this);
                ShowPicture(sprite);
            });
    }
}

void PresentationUIImage::EndPlaceholder() {
    imageUrl.clear();
    if (auto* spinner = GetComponent<Spinner>()) {
        GetScene().DestroyImmediate(spinner);
        transform().SetLocalRotation(korvel::Quaternion(1, 0, 0, 0));
    }
    if (korvel::RectTransform* own = rect.Get()) {
        own->SetSizeDelta(originalSizeDelta);
    }
}

void PresentationUIImage::UseSprite(std::shared_ptr<korvel::Sprite> sprite) {
    EndPlaceholder();
    auto* image = GetComponent<korvel::UiImage>();
    if (!image) {
        return;
    }
    image->Sprite = std::move(sprite);
    image->Color = Tint;
    image->SetEnabled(image->Sprite != nullptr);
    hasPicture = image->Sprite != nullptr;
}

std::shared_ptr<korvel::Sprite> PresentationUIImage::CurrentSprite() const {
    auto* image = GetComponent<korvel::UiImage>();
    return image && hasPicture ? image->Sprite : nullptr;
}

void PresentationUIImage::ShowPicture(const std::shared_ptr<const korvel::Image>& picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        imageUrl.clear();
        return;
    }
    EndPlaceholder();
    int width = picture->width;
    int height = picture->height;
    if (korvel::RectTransform* own = rect.Get()) {
        const korvel::Vector2 size = own->Size();
        width = std::max(1, static_cast<int>(std::floor(size.x)));
        height = std::max(1, static_cast<int>(std::floor(size.y)));
    }
    auto* image = GetComponent<korvel::UiImage>();
    if (!image) {
        return;
    }
    const korvel::Image cropped = Utils::TextureTools::CropToFill(*picture, width, height);
    image->Sprite = korvel::Sprite::Create(korvel::Texture2D::FromImage(cropped));
    image->Color = Tint;
    hasPicture = true;
}

} // namespace Korvel
