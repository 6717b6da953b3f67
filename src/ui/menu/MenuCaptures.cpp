// The menu's part in captures: storing a new one, opening the viewer, sharing, playing and
// deleting.

#include "base/Log.h"
#include "client/Config.h"
#include "contracts/ICaptureSharingText.h"
#include "core/content/ContentParent.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/sharing/ShareMediaHelper.h"
#include "services/storage/LocalStorage.h"
#include "services/storage/PictureWrites.h"
#include "ui/capture/MediaViewData.h"
#include "ui/gallery/FullscreenMoviePlayer.h"
#include "ui/gallery/GalleryUIView.h"
#include "ui/gallery/MediaPreviewUIView.h"
#include "ui/menu/MenuController.h"
#include "ui/scanning/ScanningUIView.h"
#include "widgets/ConfirmationPopup.h"

#include <algorithm>
#include <filesystem>

namespace Korvel {

namespace Models = KorvelLibrary::Models;

// Adds the capture to the gallery, saves its picture, then stores what the scene showed under the
// capture's file name. ShareCurrentCapture later looks that up by the same name to get the extra
// text.
void MenuController::OnPhotoTaken(const MediaRecord& photo) {
    if (!photo) {
        return;
    }
    if (GalleryView) {
        GalleryView->Clear();
        GalleryView->CreateGalleryThumbnail(photo);
    }
    const bool isVideo = photo->type == CaptureType::Video;
    if (photo->texture) {
        LocalStorage::SaveTextureToDevice(photo->texture->ToImage(), photo->FileName,
                                          LocalStorage::ImageType::ScreenCapture, !isVideo);
    }
    // What the AR scene shows goes with the capture, for sharing and analytics.
    std::vector<Models::Ref<Models::Campaign>> campaigns;
    std::vector<Models::Ref<Models::Trigger>> triggers;
    std::string extraText;
    for (ContentParent* parent : ContentParent::GetContentParents()) {
        // Content that is not active in the scene was not on show, so it adds neither triggers nor
        // text.
        if (!parent || !parent->gameObject().ActiveInHierarchy()) {
            continue;
        }
        triggers.push_back(parent->Trigger);
        for (const auto& sub : parent->SubTriggers) {
            // A parent's own trigger is added unchecked and may be null, so both sides are tested
            // before their ids are compared. With trigger 4 listed and sub-triggers 4 and 7, only
            // 7 is added.
            const bool listed = std::any_of(triggers.begin(), triggers.end(), [&](const auto& known) {
                return known && sub && known->Id == sub->Id;
            });
            if (sub && !listed) {
                triggers.push_back(sub);
            }
        }
        if (parent->Campaign) {
            campaigns.push_back(parent->Campaign);
        }
        // The sharing texts of the active triggers, in their order, without a separator.
        if (const auto* sharing = parent->gameObject().GetComponent<ICaptureSharingText>()) {
            extraText += sharing->SharingText();
        }
    }
    AnalyticsEvents::SetMediaMetadata(photo->FileName, campaigns, triggers, extraText);
    if (isVideo) {
        AnalyticsEvents::VideoRecorded(campaigns, triggers);
    } else {
        AnalyticsEvents::ScreenshotTaken(campaigns, triggers);
    }
}

void MenuController::OpenCaptureViewer(const ClickArgs& args) {
    // The types must match exactly: any_cast to another type would throw, so a wrong argument is
    // logged and the click dropped.
    if (args.size() != 1 || args[0].type() != typeid(MediaRecord)) {
        korvel::Log::Error("UIButton click with invalid args");
        return;
    }
    // Must come before SetData. Showing the viewer builds the previews that SetData searches, and
    // also stops its running tasks, which would include the selection SetData starts.
    ChangeView(ViewType::CaptureViewer);
    if (MediaPreviewView) {
        MediaPreviewView->SetData(std::any_cast<MediaRecord>(args[0]));
    }
}

void MenuController::AskToDeleteAllMedia() {
    // An empty gallery raises no question.
    if (GalleryView && !GalleryView->GetMediasInGallery().empty()) {
        Ask(Config::DeleteIconResourcePath, "Confirmation.DeleteAllMedia", "Confirmation.DeleteButton",
            static_cast<int>(ConfirmationPopup::ConfirmationType::GalleryDeleteAll));
    }
}

void MenuController::ShareCurrentCapture() {
    if (!MediaPreviewView) {
        return;
    }
    // Takes the button away before the share begins, so a second tap cannot start another one.
    MediaPreviewView->SetShareLoader(true);
    auto* helper = GetScene().FindObjectOfType<ShareMediaHelper>();
    // The helper is made on the first share and found again by later ones.
    if (!helper) {
        helper = gameObject().AddComponent<ShareMediaHelper>();
    }
    // A copy, since the getter returns a reference to the viewer's own field, which changes with
    // the current capture.
    const MediaRecord capture = MediaPreviewView->GetCurrentMediaData();
    if (!capture) {
        return;
    }
    AnalyticsEvents::ContentShareStarted(capture->FileName, capture->type);
    const auto metadata = AnalyticsEvents::GetMediaMetadata(capture->FileName);
    // A capture with no stored metadata is shared with an empty text.
    helper->ShareMedia(capture->GetMediaUri(), capture->type == CaptureType::Video,
                       metadata ? metadata->ExtraText : std::string());
}

void MenuController::PlayCurrentCapture() {
    const MediaRecord capture = MediaPreviewView ? MediaPreviewView->GetCurrentMediaData() : nullptr;
    // A photo, or no current capture, ends here without a message.
    if (!capture || capture->type != CaptureType::Video) {
        return;
    }
    AnalyticsEvents::InvokingAppPause(true);
    FullscreenMoviePlayer::Play(transform(), capture->videoURI);
}

// Removes the files first, then the thumbnails. A file that is missing or cannot be removed is
// only logged, so the rest still goes.
void MenuController::OnDeleteMedia(const MediaRecord& capture) {
    if (!capture) {
        return;
    }
    auto remove = [](const std::string& path, const char* what) {
        // Written on a worker: a file removed before its write ends would come back.
        PictureWrites::Wait(path);
        // With an error code the filesystem calls report failure instead of throwing; a path that
        // cannot be examined counts as not being a file.
        std::error_code error;
        if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
            std::filesystem::remove(path, error);
            if (error) {
                korvel::Log::Error("Deleting {}: {}", path, error.message());
            }
        } else {
            korvel::Log::Info("File doesn't exist: Failed {} delete from path: {}", what, path);
        }
    };
    // A video capture has two files, the video and its still picture; a photo has only the second.
    if (capture->type == CaptureType::Video) {
        remove(capture->videoURI, "video");
    }
    remove(capture->PhotoURI, "photo");
    if (GalleryView) {
        GalleryView->DeleteCaptureThumbnail(capture);
    }
    if (ScanningView) {
        ScanningView->RemoveCurrentGalleryThumb();
    }
}

void MenuController::DeleteCurrentCapture() {
    // With no current picture there is nothing to delete.
    if (MediaPreviewView && MediaPreviewView->GetCurrentMediaData()) {
        // Deletes before going back: leaving the viewer disables it, which clears the current
        // capture.
        OnDeleteMedia(MediaPreviewView->GetCurrentMediaData());
        OnBackButtonClicked();
    }
}

void MenuController::DeleteAllCaptures() {
    if (!GalleryView) {
        return;
    }
    for (const MediaRecord& capture : GalleryView->GetMediasInGallery()) {
        OnDeleteMedia(capture);
    }
}

// Asks the scanner and the gallery to drop their thumbnails. Unlike OnDeleteMedia, it removes no
// file itself.
void MenuController::ClearCaptureThumbnails() {
    if (ScanningView) {
        ScanningView->RemoveCurrentGalleryThumb();
    }
    if (GalleryView) {
        GalleryView->Clear();
    }
}

} // namespace Korvel
