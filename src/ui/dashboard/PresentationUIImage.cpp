/*
 * Shows a picture from the download queue, with a small placeholder in its place until it arrives.
 * LoadImage takes a picture the queue already has or waits for its ImageLoaded event; ShowPicture
 * then ends the placeholder, crops and shrinks the picture as a task and puts the texture into the
 * UiImage. imageUrl names the download being waited for, and shownPictures numbers the pictures so
 * that a late result cannot replace a newer one.
 */
#include "ui/dashboard/PresentationUIImage.h"

#include "engine/assets/AssetSystem.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Scene.h"
#include "services/storage/ImageLoaderQueue.h"
#include "services/utils/TextureTools.h"
#include "widgets/Spinner.h"

#include <algorithm>
#include <cmath>

namespace Korvel {

void PresentationUIImage::Describe(korvel::Properties<PresentationUIImage>& /*properties*/) {}

void PresentationUIImage::OnCreate() {
    if (auto* own = GetComponent<korvel::RectTransform>()) {
        rect = own;
        // The laid-out size is remembered before the placeholder's 100 by 100 replaces it;
        // EndPlaceholder puts it back.
        originalSizeDelta = own->SizeDelta();
        own->SetSizeDelta({100, 100});
    }
}

void PresentationUIImage::OnDestroy() {
    // The subscribed callback uses this object, so it must not outlive it. The queue itself may
    // already be gone.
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
    // One subscription serves any number of requests: a later LoadImage only changes imageUrl, and
    // the callback ignores other addresses.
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
        // The rotation is reset to identity, so the picture stands upright whatever turn was left
        // behind.
        transform().SetLocalRotation(korvel::Quaternion(1, 0, 0, 0));
    }
    if (korvel::RectTransform* own = rect.Get()) {
        own->SetSizeDelta(originalSizeDelta);
    }
}

void PresentationUIImage::UseSprite(std::shared_ptr<korvel::Sprite> sprite) {
    EndPlaceholder();
    // Makes the ticket of a picture still in preparation outdated, so that it cannot cover this
    // sprite. A null sprite disables the image.
    ++shownPictures;
    auto* image = GetComponent<korvel::UiImage>();
    if (!image) {
        return;
    }
    image->Sprite = std::move(sprite);
    image->Color = Tint;
    image->SetEnabled(image->Sprite != nullptr);
    hasPicture = image->Sprite != nullptr;
}

// Null until a picture has been set, even if the UiImage came with a sprite of its own.
std::shared_ptr<korvel::Sprite> PresentationUIImage::CurrentSprite() const {
    auto* image = GetComponent<korvel::UiImage>();
    return image && hasPicture ? image->Sprite : nullptr;
}

void PresentationUIImage::ShowPicture(const std::shared_ptr<const korvel::Image>& picture) {
    // An unusable picture ends the wait but leaves the placeholder standing.
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        imageUrl.clear();
        return;
    }
    // Has to come before the size is read below, or the picture would be cut to the placeholder's
    // 100 by 100.
    EndPlaceholder();
    if (!GetComponent<korvel::UiImage>()) {
        return;
    }
    // Cut to the laid-out aspect and, when larger, scaled to the pixels it covers on the screen:
    // the main thread then only uploads what is drawn.
    korvel::Vector2 aspect{static_cast<float>(picture->width), static_cast<float>(picture->height)};
    korvel::Vector2 shown = aspect;
    if (korvel::RectTransform* own = rect.Get()) {
        aspect = own->Size();
        const korvel::Canvas* canvas = korvel::FindCanvas(gameObject());
        shown = aspect * (canvas ? canvas->ScaleFactor() : 1.0f);
    }
    // A rect of 300.6 by 150.2 at a scale of 1.5 gives a crop aspect of 300 by 150 and a screen
    // size of 451 by 226 pixels. The lower bound of 1 keeps an empty rect from giving a zero size.
    const int width = std::max(1, static_cast<int>(std::floor(aspect.x)));
    const int height = std::max(1, static_cast<int>(std::floor(aspect.y)));
    const int shownWidth = std::max(1, static_cast<int>(std::ceil(shown.x)));
    const int shownHeight = std::max(1, static_cast<int>(std::ceil(shown.y)));
    // Captures the picture and plain numbers, not this object, so the work does not depend on the
    // component while it runs.
    auto make = [picture, width, height, shownWidth, shownHeight] {
        korvel::Image cropped = Utils::TextureTools::CropToFill(*picture, width, height);
        // A size not laid out yet (a few pixels) says nothing of the screen: no scaling then.
        constexpr int Unlaid = 8;
        if (shownWidth >= Unlaid && shownHeight >= Unlaid &&
            (cropped.width > shownWidth || cropped.height > shownHeight)) {
            Utils::TextureTools::ShrinkTexture(cropped, shownWidth, shownHeight);
        }
        // Drawn at its own size: no mipmaps to make in the frame that uploads it.
        return korvel::Texture2D::FromImage(cropped, false);
    };
    // If a second picture comes while the first is in work, the tickets are 1 and 2; the first
    // result then finds shownPictures at 2 and is dropped.
    const int ticket = ++shownPictures;
    auto show = [this, ticket](std::shared_ptr<korvel::Texture2D> texture) {
        auto* image = GetComponent<korvel::UiImage>();
        if (ticket != shownPictures || !image) {
            return;
        }
        image->Sprite = korvel::Sprite::Create(std::move(texture));
        image->Color = Tint;
        hasPicture = true;
    };
    if (korvel::AssetSystem* assets = korvel::AssetSystem::Current()) {
        assets->Run<std::shared_ptr<korvel::Texture2D>>(this, std::move(make), std::move(show));
    } else {
        // Without an asset system the same two steps run right here, one after the other.
        show(make());
    }
}

} // namespace Korvel
