#include "ui/gallery/MediaPreviewUIView.h"

#include "base/Log.h"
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
    SetShareLoader(false);
    if (videoPlayPauseButton) {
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
    changeTask.reset();
    StopAllTasks();
}

void MediaPreviewUIView::ShowPicture(MediaPreviewElement& preview, bool takesInput) {
    auto* image = preview.gameObject().GetComponentInChildren<korvel::UiImage>(true);
    if (!image) {
        return;
    }
    image->Sprite =
        preview.Data && preview.Data->texture ? korvel::Sprite::Create(preview.Data->texture) : nullptr;
    image->RaycastTarget = takesInput;
    if (auto* fitter = image->GetComponent<korvel::AspectRatioFitter>();
        fitter && preview.Data && preview.Data->texture) {
        const auto& texture = *preview.Data->texture;
        fitter->AspectRatio =
            static_cast<float>(texture.Width()) / static_cast<float>(std::max(1, texture.Height()));
    }
}

void MediaPreviewUIView::AddPreview(const MediaRecord& record) {
    if (!previewCarousel) {
        return;
    }
    auto* preview = InstantiateWith<MediaPreviewElement>(PreviewPrefab, &previewCarousel->transform(),
                                                         "A capture preview");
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
    preview->Data = record;
    ShowPicture(*preview, true);
    previews.emplace_back(preview);
    previewCarousel->AddObjectToCarousel(preview->transform());
}

void MediaPreviewUIView::SetData(const MediaRecord& data) {
    int index = -1;
    for (std::size_t i = 0; i < previews.size(); ++i) {
        if (previews[i] && previews[i]->Data == data) {
            index = static_cast<int>(i);
            break;
        }
    }
    StartTask(SelectWhenLaidOut(index));
}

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
    changeTask = StartTask(ChangeCurrent(index));
}

korvel::Task MediaPreviewUIView::ChangeCurrent(int index) {
    if (videoPlayPauseButton) {
        videoPlayPauseButton->SetActive(false);
    }
    const bool known = index >= 0 && index < static_cast<int>(previews.size()) && previews[index];
    if (index != currentCarouselIndex) {
        if (!known) {
            // Not among the pictures: nothing is current.
            mediaData = nullptr;
            co_return;
        }
        if (auto* image = previews[index]->gameObject().GetComponentInChildren<korvel::UiImage>(true)) {
            image->RaycastTarget = false;
        }
        if (currentCarouselIndex >= 0 && currentCarouselIndex < static_cast<int>(previews.size()) &&
            previews[currentCarouselIndex]) {
            MediaPreviewElement& previous = *previews[currentCarouselIndex];
            if (previous.Data && previous.Data->texture) {
                auto& texture = *previous.Data->texture;
                Utils::TextureTools::ScaleTexture(texture, static_cast<int>(texture.Width() * 0.1f),
                                                  static_cast<int>(texture.Height() * 0.1f));
            }
            ShowPicture(previous, true);
            // Nothing is current until the new picture is in, even if this change is cancelled:
            // Share and Delete then do nothing rather than act on the capture seen before.
            currentCarouselIndex = -1;
            mediaData = nullptr;
        }
        co_await korvel::WaitSeconds(ChangeDelay);
        MediaPreviewElement& preview = *previews[index];
        mediaData = preview.Data;
        if (mediaData) {
            mediaData->texture =
                korvel::Texture2D::FromImage(*LocalStorage::LoadGalleryImage(mediaData->PhotoURI));
        }
        ShowPicture(preview, true);
        currentCarouselIndex = index;
    }
    if (videoPlayPauseButton) {
        videoPlayPauseButton->SetActive(mediaData && mediaData->type == CaptureType::Video);
    }
}

void MediaPreviewUIView::SetShareLoader(bool visible) {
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
    co_await korvel::WaitSeconds(ShareBlockSeconds);
    if (ShareLoadingAnimation) {
        ShareLoadingAnimation->SetActive(false);
    }
    if (ShareButton) {
        ShareButton->SetActive(true);
    }
}

} // namespace Korvel
