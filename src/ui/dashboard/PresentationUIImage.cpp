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
        UseSprite(known);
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
                UseSprite(sprite);
            });
    }
}

void PresentationUIImage::UseSprite(const std::shared_ptr<const korvel::Image>& picture) {
    imageUrl.clear();
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        return;
    }
    if (auto* spinner = GetComponent<Spinner>()) {
        GetScene().DestroyImmediate(spinner);
        transform().SetLocalRotation(korvel::Quaternion(1, 0, 0, 0));
    }
    int width = picture->width;
    int height = picture->height;
    if (korvel::RectTransform* own = rect.Get()) {
        own->SetSizeDelta(originalSizeDelta);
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
    image->Color = korvel::Color::White();
    hasPicture = true;
}

} // namespace Korvel
