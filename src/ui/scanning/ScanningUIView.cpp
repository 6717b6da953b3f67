/*
 * Runs the scanner overlay along two paths that share the bars and the control state. A button
 * click brings the bars in and restarts their countdown, and UpdateBars slides them out when it
 * ends. A capture goes from Capture through OnCaptured to CreateThumb: the controls are hidden, a
 * picture is taken by a component added to the main camera, the former state returns and a
 * thumbnail replaces the last one. A recorded video joins the same path with its file path and
 * orientation attached. SetState decides which controls are active, and the recording flag
 * overrides part of its choice.
 */
#include "ui/scanning/ScanningUIView.h"

#include "base/Log.h"
#include "client/Config.h"
#include "contracts/IScannerStateListener.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/render/components/Camera.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Input.h"
#include "ui/capture/MediaRecordButton.h"
#include "ui/capture/ScreenCapture.h"
#include "ui/capture/ScreenShotThumbnail.h"
#include "ui/capture/VideoRecorder.h"
#include "ui/helpers/Templates.h"
#include "ui/scanning/ScanningAnimation.h"

#include <cmath>
#include <limits>

namespace Korvel {

void ScanningUIView::Describe(korvel::Properties<ScanningUIView>& properties) {
    properties.Field("topScalableParent", &ScanningUIView::topScalableParent);
    properties.Field("bottomScalableParent", &ScanningUIView::bottomScalableParent);
    properties.Field("showUIButton", &ScanningUIView::showUIButton);
    properties.Field("mediaButton", &ScanningUIView::mediaButton);
    properties.Field("photoModeButton", &ScanningUIView::photoModeButton);
    properties.Field("dashboardButton", &ScanningUIView::dashboardButton);
    properties.Field("scanningAnimation", &ScanningUIView::scanningAnimation);
    properties.Field("screenShotThumbnailPrefab", &ScanningUIView::screenShotThumbnailPrefab);
}

void ScanningUIView::Show() {
    gameObject().SetActive(true);
}

void ScanningUIView::Hide() {
    gameObject().SetActive(false);
}

void ScanningUIView::OnStart() {
    UIButton::Clicked().Subscribe(this,
                                  [this](UIButton& sender, const ClickArgs&) { OnUIButtonClicked(sender); });
    // Read before SetState, which shows or hides the photo mode button by it.
    videoRecordingSupported = VideoRecorder::IsSupported();
    // The menu may have set the state before this first frame: show what it means now.
    SetState(currentState);
    if (MediaRecordButton* button = CaptureButton()) {
        button->RecordStateChanged.Subscribe(this,
                                             [this](bool recording) { OnRecordStateChanged(recording); });
        button->VideoRecorded.Subscribe(
            this, [this](const std::string& path, korvel::DeviceOrientation orientation) {
                OnVideoRecorded(path, orientation);
            });
    }
}

MediaRecordButton* ScanningUIView::CaptureButton() const {
    return mediaButton ? mediaButton->GetComponent<MediaRecordButton>() : nullptr;
}

void ScanningUIView::OnUIButtonClicked(UIButton& sender) {
    // Comes before the switch, so a button with no case here brings the bars back as well.
    ShowScanUI();
    switch (sender.Action) {
    case UIButton::ActionType::RecordMedia:
        OnRecordMedia();
        break;
    case UIButton::ActionType::ChangePhotoMode:
        if (MediaRecordButton* button = CaptureButton()) {
            button->ToggleType();
        }
        break;
    default:
        break;
    }
}

void ScanningUIView::OnRecordMedia() {
    MediaRecordButton* button = CaptureButton();
    // In video mode the click takes no picture here; Capture runs later, from OnVideoRecorded.
    if (button && !button->isPhotoMode) {
        // The bars stay up while a video is recorded.
        scaleDownTimer = static_cast<float>(std::numeric_limits<std::int32_t>::max()) + 1.0f;
        return;
    }
    Capture(std::nullopt);
}

void ScanningUIView::Capture(std::optional<std::pair<std::string, korvel::DeviceOrientation>> video) {
    korvel::Camera* camera = korvel::Camera::Main();
    // One capture at a time: screenCapture stays set from here until CreateThumb clears it, and
    // requests in between are dropped.
    if (!camera || screenCapture) {
        return;
    }
    // Hides the controls before the picture is requested, and records the state that OnCaptured
    // goes back to.
    SetState(State::TakingPhoto);
    ScreenCapture* capture = camera->gameObject().AddComponent<ScreenCapture>();
    // Attached before the capture starts, because OnCaptured tells a video's thumbnail from a
    // photo by whether this data is there.
    if (video) {
        capture->videoData = ScreenCapture::VideoData{video->first, video->second};
    }
    screenCapture = capture;
    capture->FullscreenCaptured.Subscribe(
        this, [this](std::shared_ptr<korvel::Texture2D> texture) { OnCaptured(std::move(texture)); });
    capture->ScreenCaptureFullscreen();
}

void ScanningUIView::OnCaptured(std::shared_ptr<korvel::Texture2D> texture) {
    // Capturing from Scanning makes previousState Scanning, so this call returns there and leaves
    // TakingPhoto as the previous state.
    SetState(previousState);
    const bool videoThumb = screenCapture && screenCapture->videoData.has_value();
    CreateThumb(std::move(texture), videoThumb);
}

void ScanningUIView::OnRecordStateChanged(bool recording) {
    isRecordingVideo = recording;
    if (recording) {
        RemoveCurrentGalleryThumb();
    }
    // The state is the same, but the recording flag has changed what SetState shows for it.
    SetState(currentState);
}

void ScanningUIView::OnVideoRecorded(const std::string& path, korvel::DeviceOrientation orientation) {
    Capture(std::make_pair(path, orientation));
}

void ScanningUIView::CreateThumb(std::shared_ptr<korvel::Texture2D> texture, bool videoThumb) {
    ScreenCapture* capture = screenCapture.Get();
    if (auto* thumbnail = InstantiateWith<ScreenShotThumbnail>(
            screenShotThumbnailPrefab, bottomScalableParent ? &bottomScalableParent->transform() : nullptr,
            "A capture thumbnail")) {
        if (MediaRecordButton* button = CaptureButton()) {
            thumbnail->Init(*button);
        }
        thumbnail->SetImage(std::move(texture));
        if (videoThumb && capture) {
            thumbnail->SetVideoData(capture->videoData->uri, capture->videoData->deviceOrientation);
        }
        thumbnail->Action = UIButton::ActionType::ScreenCaptureThumb;
        // The old thumbnail must go before the handle is reassigned, since the removal destroys
        // whatever currentThumbnail points to.
        RemoveCurrentGalleryThumb();
        currentThumbnail = thumbnail;
        // Raised after the image, the video data and the handle are set, so listeners get the full
        // record and find the new thumbnail through CurrentThumbnail.
        CaptureTaken.Raise(thumbnail->GetData());
    }
    // Runs even if no thumbnail could be made; with the handle left set, Capture would refuse
    // further requests.
    if (capture) {
        GetScene().Destroy(capture);
    }
    screenCapture = nullptr;
}

void ScanningUIView::RemoveCurrentGalleryThumb() {
    if (currentThumbnail) {
        GetScene().Destroy(&currentThumbnail->gameObject());
    }
    currentThumbnail = nullptr;
}

void ScanningUIView::ShowScanUI() {
    if (!barsMoved) {
        // The bars are in view already: show them from where they are, not from hidden.
        newScale = 1;
        barsMoved = true;
    }
    targetScale = 1;
    scaleDownTimer = Config::UIHideTimer;
}

void ScanningUIView::OnUpdate(float deltaTime) {
    UpdateBars(deltaTime);
}

// Has three phases: easing while the factor differs from its target, counting down while it rests
// at 1, and doing nothing while it rests at 0. Both values start at 0, so the bars keep their
// layout position until the first button click.
void ScanningUIView::UpdateBars(float deltaTime) {
    if (!bottomScalableParent) {
        return;
    }
    if (newScale != targetScale) {
        newScale += (targetScale - newScale) * 0.2f;
        // The snap is what ends the easing, and the countdown needs the factor to be exactly 1.
        if (std::abs(newScale - targetScale) < 0.01f) {
            newScale = targetScale;
        }
        const float s = newScale;
        // A factor of 1 gives offsets of 0, and 0 pushes the bars 500 units out. On the first
        // frame of hiding the factor is 0.8: the bottom offset becomes -100, the top one 100, and
        // the show button grows to 0.2.
        bottomScalableParent->SetOffsetMin({0, 500 * s - 500});
        if (topScalableParent) {
            topScalableParent->SetOffsetMax({0, 500 - 500 * s});
        }
        if (showUIButton) {
            showUIButton->transform().SetLocalScale(korvel::Vector3(1 - s));
        }
    } else if (newScale == 1 && targetScale == 1) {
        if (scaleDownTimer > 0) {
            scaleDownTimer -= deltaTime;
        } else {
            targetScale = 0;
        }
    }
    // A finger on the screen keeps shown bars up; it does not bring hidden ones back.
    const bool held = korvel::Input::TouchCount() > 0;
    if (held && scaleDownTimer > 0) {
        scaleDownTimer = Config::UIHideTimer;
    }
}

void ScanningUIView::SetShown(const korvel::Handle<korvel::GameObject>& control, bool shown) {
    if (control) {
        control->SetActive(shown);
    }
}

void ScanningUIView::SetState(State newState) {
    // Setting the same state again must not overwrite previousState, or the way back after a
    // capture would be lost.
    if (newState != currentState) {
        previousState = currentState;
    }
    currentState = newState;
    const korvel::Handle<korvel::GameObject> topBar =
        topScalableParent ? korvel::Handle<korvel::GameObject>(&topScalableParent->gameObject()) : nullptr;
    switch (newState) {
    case State::TakingPhoto:
    case State::ViewingPhoto:
        SetShown(mediaButton, false);
        SetShown(dashboardButton, false);
        SetShown(photoModeButton, false);
        SetShown(topBar, false);
        // These would otherwise be in the picture; viewing a photo leaves the thumbnail in place.
        if (newState == State::TakingPhoto) {
            if (scanningAnimation) {
                scanningAnimation->HideForScreenshot(true);
            }
            RemoveCurrentGalleryThumb();
        }
        break;
    default:
        SetShown(photoModeButton, videoRecordingSupported);
        SetShown(mediaButton, true);
        SetShown(dashboardButton, true);
        SetShown(topBar, true);
        if (scanningAnimation) {
            scanningAnimation->HideForScreenshot(false);
        }
        break;
    }
    // Must follow the switch, whose default branch has just turned these controls on. The media
    // button is left as the switch set it.
    if (isRecordingVideo) {
        SetShown(photoModeButton, false);
        SetShown(dashboardButton, false);
        SetShown(topBar, false);
    }
    if (auto* panel = GetScene().FindObjectOfType<IScannerStateListener>()) {
        panel->SetUIState(static_cast<int>(newState));
    }
}

} // namespace Korvel
