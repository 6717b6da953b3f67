/*
 * Shows the gallery's captures as a carousel strip and keeps only the current one at full size.
 * Show builds one element per record and SetData picks the one to start on; the carousel then
 * reports each change through ItemChanged, which ends in ChangeCurrent. That task reduces the
 * picture being left, waits, then has LoadFullSize fetch the new one. Worker results come back to
 * callbacks that check fullSizeLoads, mediaData and fullSize first, because the user may have
 * moved on meanwhile. OnDisable resets all of this state, so each opening starts afresh.
 */
#include "ui/gallery/MediaPreviewUIView.h"

#include "base/Log.h"
#include "engine/assets/AssetSystem.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/gui/layout/Fitters.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "services/localization/Localization.h"
#include "services/storage/LocalStorage.h"
#include "services/utils/TextureTools.h"
#include "ui/gallery/GalleryUIView.h"
#include "ui/gallery/MediaPreviewElement.h"
#include "ui/helpers/Templates.h"
#include "widgets/UICarousel.h"

namespace Korvel {

void MediaPreviewUIView::Describe(korvel::Properties<MediaPreviewUIView>& properties) {
    properties.Field("videoPlayPauseButton", &MediaPreviewUIView::videoPlayPauseButton);
    properties.Field("PreviewPrefab", &MediaPreviewUIView::PreviewPrefab);
    properties.Field("previewCarousel", &MediaPreviewUIView::previewCarousel);
    properties.Field("gallery", &MediaPreviewUIView::gallery);
    properties.Field("HeaderText", &MediaPreviewUIView::HeaderText);
    properties.Field("ShareLoadingAnimation", &MediaPreviewUIView::ShareLoadingAnimation);
    properties.Field("ShareButton", &MediaPreviewUIView::ShareButton);
}

void MediaPreviewUIView::OnStart() {
    if (HeaderText) {
        HeaderText->SetText(Utils::Localization::GetString("Gallery.PreviewHeader"));
    }
    if (previewCarousel) {
        previewCarousel->ItemChanged = [this](int index) { OnCarouselItemChanged(index); };
    }
}

void MediaPreviewUIView::Show() {
    gameObject().SetActive(true);
    StopAllTasks();
    changeTask.reset();
    // StopAllTasks may have ended a running ShowShareLoader before it gave the button back, so the
    // button is restored here.
    SetShareLoader(false);
    if (videoPlayPauseButton) {
        // Hidden until ChangeCurrent finds that the current capture is a video.
        videoPlayPauseButton->SetActive(false);
    }
    if (!gallery) {
        // The gallery is another screen of the menu.
        gallery = GetScene().FindObjectOfType<GalleryUIView>(true);
    }
    if (gallery) {
        for (const MediaRecord& record : gallery->GetMediasInGallery()) {
            AddPreview(record);
        }
    }
}

// Only deactivates the object. The clean-up sits in OnDisable, so it follows from the deactivation
// and not from this call.
void MediaPreviewUIView::Hide() {
    gameObject().SetActive(false);
}

void MediaPreviewUIView::OnDisable() {
    previews.clear();
    if (previewCarousel) {
        previewCarousel->ClearCarousel();
    }
    currentCarouselIndex = -1;
    mediaData = nullptr;
    fullSize = nullptr;
    // Makes the ticket of a read still on a worker out of date, so its picture is dropped when it
    // arrives.
    ++fullSizeLoads;
    changeTask.reset();
    StopAllTasks();
}

// A record without a texture clears the image instead of leaving an old picture in it, and keeps
// the fitter's ratio as it was.
void MediaPreviewUIView::ShowPicture(MediaPreviewElement& preview) {
    auto* image = preview.gameObject().GetComponentInChildren<korvel::UiImage>(true);
    if (!image) {
        return;
    }
    image->Sprite =
        preview.Data && preview.Data->texture ? korvel::Sprite::Create(preview.Data->texture) : nullptr;
    if (auto* fitter = image->GetComponent<korvel::AspectRatioFitter>();
        fitter && preview.Data && preview.Data->texture) {
        const auto& texture = *preview.Data->texture;
        // A texture of 1080 by 1920 gives 0.5625. The lower bound of 1 keeps a height of zero from
        // dividing by zero.
        fitter->AspectRatio =
            static_cast<float>(texture.Width()) / static_cast<float>(std::max(1, texture.Height()));
    }
}

void MediaPreviewUIView::TakeInput(MediaPreviewElement& preview, bool takesInput) {
    if (auto* image = preview.gameObject().GetComponentInChildren<korvel::UiImage>(true)) {
        image->RaycastTarget = takesInput;
    }
}

void MediaPreviewUIView::Reduce(MediaPreviewElement& preview) {
    const MediaRecord record = preview.Data;
    // Only the record that holds the full size needs reducing. One whose full-size read has not
    // arrived still has its small picture and is left alone.
    if (!record || record != fullSize || !record->texture) {
        return;
    }
    fullSize = nullptr;
    // The full-size picture shows on until its reduced copy, made on a worker, takes its place.
    auto reduce = [full = record->texture] {
        korvel::Image image = full->ToImage();
        // As small as the gallery holds its pictures.
        constexpr float Reduced = LocalStorage::GalleryThumbImageSizeMultiplier;
        // The casts cut off fractions: with a multiplier of 0.1, 1080 by 1920 becomes 108 by 192.
        Utils::TextureTools::ScaleTexture(image, static_cast<int>(image.width * Reduced),
                                          static_cast<int>(image.height * Reduced));
        return korvel::Texture2D::FromImage(image, false);
    };
    auto show = [this, record, full = record->texture, shown = korvel::Handle<MediaPreviewElement>(&preview)](
                    std::shared_ptr<korvel::Texture2D> reduced) {
        // Made current again meanwhile: the full size stays.
        if (record->texture != full || record == fullSize) {
            return;
        }
        // The record is updated even when its element is gone; the element is needed only to
        // display the result.
        record->texture = std::move(reduced);
        if (MediaPreviewElement* element = shown.Get()) {
            ShowPicture(*element);
        }
    };
    korvel::AssetSystem::RunOrDoNow<std::shared_ptr<korvel::Texture2D>>(this, std::move(reduce),
                                                                        std::move(show));
}

void MediaPreviewUIView::LoadFullSize(MediaPreviewElement& preview) {
    const MediaRecord record = preview.Data;
    if (!record) {
        return;
    }
    // Each request takes a new number. If loads 4 and 5 are both under way, fullSizeLoads is 5 and
    // the answer to 4 is ignored.
    const int ticket = ++fullSizeLoads;
    LocalStorage::LoadGalleryImageOnWorker(
        this, record->PhotoURI,
        [this, ticket, record,
         shown = korvel::Handle<MediaPreviewElement>(&preview)](std::shared_ptr<korvel::Texture2D> texture) {
            // A later swipe, or leaving the viewer, drops a picture that comes too late.
            if (ticket != fullSizeLoads || record != mediaData) {
                return;
            }
            record->texture = std::move(texture);
            fullSize = record;
            if (MediaPreviewElement* element = shown.Get()) {
                ShowPicture(*element);
            }
        });
}

void MediaPreviewUIView::AddPreview(const MediaRecord& record) {
    if (!previewCarousel) {
        return;
    }
    auto* preview = InstantiateWith<MediaPreviewElement>(PreviewPrefab, &previewCarousel->transform(),
                                                         "A capture preview");
    // A failed template adds nothing to the strip or to previews, so the two stay in step.
    if (!preview) {
        return;
    }
    // The picture fits inside its slot of the strip, whatever its aspect.
    if (auto* image = preview->gameObject().GetComponentInChildren<korvel::UiImage>(true)) {
        auto* fitter = image->GetComponent<korvel::AspectRatioFitter>();
        if (!fitter) {
            fitter = image->gameObject().AddComponent<korvel::AspectRatioFitter>();
        }
        fitter->AspectMode = korvel::AspectMode::FitInParent;
    }
    // Must be set before ShowPicture, which reads the texture from Data.
    preview->Data = record;
    ShowPicture(*preview);
    // The list and the carousel grow together, in the same order, so an index reported by the
    // carousel is also an index into previews.
    previews.emplace_back(preview);
    previewCarousel->AddObjectToCarousel(preview->transform());
}

void MediaPreviewUIView::SetData(const MediaRecord& data) {
    // Stays -1 when the capture is not among the previews, and is handed to the carousel like
    // that.
    int index = -1;
    for (std::size_t i = 0; i < previews.size(); ++i) {
        if (previews[i] && previews[i]->Data == data) {
            index = static_cast<int>(i);
            break;
        }
    }
    StartTask(SelectWhenLaidOut(index));
}

// Waits for the end of two frames, because elements added by Show in this frame have no final
// layout yet.
korvel::Task MediaPreviewUIView::SelectWhenLaidOut(int index) {
    co_await korvel::EndOfFrame();
    co_await korvel::EndOfFrame();
    if (previewCarousel) {
        previewCarousel->SetCarouselIndex(index);
    }
}

void MediaPreviewUIView::OnCarouselItemChanged(int index) {
    // A new swipe cancels the change still waiting: only the last one loads its picture.
    if (changeTask) {
        StopTask(*changeTask);
    }
    // The id is kept after the change has finished, so the StopTask above may be given a task that
    // already ended.
    changeTask = StartTask(ChangeCurrent(index));
}

// Runs in two halves around the wait: the old capture is given up at once, the new one is taken
// only if no further swipe stops the task. Swiping from 2 to 3 and quickly back to 2 works because
// the change to 3 has set the index to -1, so 2 counts as new and is loaded again.
korvel::Task MediaPreviewUIView::ChangeCurrent(int index) {
    if (videoPlayPauseButton) {
        videoPlayPauseButton->SetActive(false);
    }
    // Covers an index outside the list as well as an element that has been destroyed.
    const bool known = index >= 0 && index < static_cast<int>(previews.size()) && previews[index];
    if (index != currentCarouselIndex) {
        if (!known) {
            // Not among the pictures: nothing is current.
            mediaData = nullptr;
            co_return;
        }
        // The incoming picture takes no input during the wait, while no capture is current.
        TakeInput(*previews[index], false);
        if (currentCarouselIndex >= 0 && currentCarouselIndex < static_cast<int>(previews.size()) &&
            previews[currentCarouselIndex]) {
            MediaPreviewElement& previous = *previews[currentCarouselIndex];
            Reduce(previous);
            TakeInput(previous, true);
            // Nothing is current until the wait is over, even if this change is cancelled: Share
            // and Delete then do nothing rather than act on the capture seen before.
            currentCarouselIndex = -1;
            mediaData = nullptr;
            // Drops a full-size read still under way for the capture being left.
            ++fullSizeLoads;
        }
        co_await korvel::WaitSeconds(ChangeDelay);
        // The element may have been destroyed during the wait, so its handle is tested again.
        if (!previews[index]) {
            co_return;
        }
        MediaPreviewElement& preview = *previews[index];
        // Set before LoadFullSize, whose callback compares its record with mediaData and drops the
        // picture if they differ.
        mediaData = preview.Data;
        // Its reduced copy shows, and takes input, until the full size is read on a worker.
        TakeInput(preview, true);
        LoadFullSize(preview);
        currentCarouselIndex = index;
    }
    if (videoPlayPauseButton) {
        videoPlayPauseButton->SetActive(mediaData && mediaData->type == CaptureType::Video);
    }
}

void MediaPreviewUIView::SetShareLoader(bool visible) {
    // On an inactive object no task is started; the call then falls through and shows the button.
    if (visible && gameObject().ActiveInHierarchy()) {
        StartTask(ShowShareLoader());
        return;
    }
    if (ShareLoadingAnimation) {
        ShareLoadingAnimation->SetActive(false);
    }
    if (ShareButton) {
        ShareButton->SetActive(true);
    }
}

korvel::Task MediaPreviewUIView::ShowShareLoader() {
    if (ShareLoadingAnimation) {
        ShareLoadingAnimation->SetActive(true);
    }
    if (ShareButton) {
        ShareButton->SetActive(false);
    }
    // SetShareLoader(false) does not stop this wait, but both leave the same state: loader off,
    // button on.
    co_await korvel::WaitSeconds(ShareBlockSeconds);
    if (ShareLoadingAnimation) {
        ShareLoadingAnimation->SetActive(false);
    }
    if (ShareButton) {
        ShareButton->SetActive(true);
    }
}

} // namespace Korvel
