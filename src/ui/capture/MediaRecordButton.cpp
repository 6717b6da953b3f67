/*
 * Turns taps on one button into a photo request or into starting and stopping a video. A photo and
 * the start of a video both go through a permission chain: CheckPermissions subscribes to the
 * controller and asks for storage, and GotPermission acts on the answer, in video mode asking for
 * the microphone next. The recorder is made on a video tap when there is none, and its state
 * decides what the tap does. SetRecordingState switches the look and tells listeners, and OnUpdate
 * pulses the icon while the flag is set.
 */
#include "ui/capture/MediaRecordButton.h"

#include "base/Log.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/localization/Localization.h"
#include "ui/capture/VideoRecorder.h"
#include "widgets/AudioController.h"
#include "widgets/PopupController.h"

namespace Korvel {

void MediaRecordButton::Describe(korvel::Properties<MediaRecordButton>& properties) {
    properties.Include<UIButton>();
    properties.Field("isPhotoMode", &MediaRecordButton::isPhotoMode);
    properties.Field("iconImage", &MediaRecordButton::iconImage);
    properties.Field("videoModeParent", &MediaRecordButton::videoModeParent);
    properties.Field("photoModeParent", &MediaRecordButton::photoModeParent);
    properties.Field("recordColor", &MediaRecordButton::recordColor);
    properties.Field("recordColor2", &MediaRecordButton::recordColor2);
}

void MediaRecordButton::OnStart() {
    UIButton::OnStart();
    if (iconImage) {
        // The icon's initial colour is kept so that SetRecordingState(false) can restore it.
        iconColor = iconImage->Color;
    }
    permissionController = GetScene().FindObjectOfType<PermissionController>();
    ShowMode();
}

VideoRecorder* MediaRecordButton::Recorder() const {
    return videoRecorder.Get();
}

void MediaRecordButton::ShowMode() {
    if (photoModeParent) {
        photoModeParent->SetActive(isPhotoMode);
    }
    if (videoModeParent) {
        videoModeParent->SetActive(!isPhotoMode);
    }
}

void MediaRecordButton::ToggleType() {
    isPhotoMode = !isPhotoMode;
    ShowMode();
}

void MediaRecordButton::OnClick() {
    if (isPhotoMode) {
        CheckPermissions();
        return;
    }
    // Broadcast first, so that the scanner keeps its bars up.
    InvokeClick({});
    if (!videoRecorder) {
        // Recorders found in the scene are destroyed first, so that the new one does not run
        // beside an old one.
        for (VideoRecorder* old : GetScene().FindObjectsOfType<VideoRecorder>(true)) {
            GetScene().Destroy(&old->gameObject());
        }
        korvel::GameObject* holder = GetScene().CreateObject(VideoRecorder::ObjectName);
        videoRecorder = holder->AddComponent<VideoRecorder>();
    }
    VideoRecorder& recorder = *videoRecorder;
    switch (recorder.State) {
    case VideoRecorderState::Recording:
        recorder.StopRecording();
        // VideoRecorded goes out before the flag is cleared, so its listeners run ahead of those
        // of RecordStateChanged.
        VideoRecorded.Raise(recorder.LastPath(), recorder.RecordingOrientation());
        SetRecordingState(false);
        break;
    case VideoRecorderState::Ready:
        CheckPermissions();
        break;
    case VideoRecorderState::Initializing:
        // The tap is not lost: the task carries on with the permission check once the recorder has
        // left this state.
        StartTask(CheckPermissionsWhenInitialized());
        break;
    case VideoRecorderState::Error:
        korvel::Log::Error("Couldn't start recorder with state: {}",
                           DescribeEnum(recorder.State).Name(static_cast<int>(recorder.State)));
        PopupController::CreateNotificationPopup(Utils::Localization::GetString("Error.ContentError"), 4, "",
                                                 UIButton::ActionType::None, nullptr);
        SetRecordingState(false);
        break;
    }
}

korvel::Task MediaRecordButton::CheckPermissionsWhenInitialized() {
    // The wait also ends when the recorder is destroyed, hence the test of its handle afterwards.
    auto initialized = korvel::WaitUntil(
        [this] { return !videoRecorder || videoRecorder->State != VideoRecorderState::Initializing; });
    co_await initialized;
    if (videoRecorder && permissionController) {
        CheckPermissions();
    }
}

void MediaRecordButton::CheckPermissions() {
    if (!permissionController) {
        permissionController = GetScene().FindObjectOfType<PermissionController>();
    }
    if (!permissionController) {
        return;
    }
    // The flag keeps repeated taps from subscribing twice while an answer is pending. Subscribing
    // comes before the request, so that an answer raised within the call is received.
    if (!waitingForPermission) {
        permissionController->GotPermissionState.Subscribe(
            this, [this](PermissionType type, int state) { GotPermission(type, state); });
        waitingForPermission = true;
    }
    permissionController->CheckPermission(PermissionType::Storage);
}

void MediaRecordButton::CancelPermissionCheck() {
    if (permissionController) {
        permissionController->GotPermissionState.Unsubscribe(this);
    }
    waitingForPermission = false;
}

void MediaRecordButton::GotPermission(PermissionType type, int state) {
    // A photo is taken only with access already granted: after the user grants it, the next tap
    // takes it. A recording waits for the answers.
    if (type == PermissionType::Storage && isPhotoMode && state == PermissionController::NotAsked) {
        CancelPermissionCheck();
        return;
    }
    // For a recording, NotAsked leaves the subscription in place, so a later answer arrives here
    // too.
    if (state == PermissionController::NotAsked) {
        return;
    }
    switch (type) {
    case PermissionType::Microphone:
        if (videoRecorder) {
            // A refused microphone does not stop the recording; the recorder is told and started
            // all the same.
            videoRecorder->SetAudioPermission(state == PermissionController::Granted);
        }
        // Unsubscribed first: starting may answer at once.
        CancelPermissionCheck();
        if (videoRecorder) {
            videoRecorder->StartRecording();
        }
        break;
    case PermissionType::Storage:
        if (isPhotoMode) {
            CancelPermissionCheck();
            if (state == PermissionController::Granted) {
                AudioController::PlayAudioClip(AudioController::AudioType::Camera, 1);
                InvokeClick({});
            }
        } else if (state == PermissionController::Granted && permissionController) {
            // The subscription stays open here, as the microphone's answer comes through the same
            // event.
            permissionController->CheckPermission(PermissionType::Microphone);
        } else {
            CancelPermissionCheck();
        }
        break;
    default:
        break;
    }
}

// Changes only the flag, the look and the listeners' knowledge of it; starting or stopping the
// recorder is left to the caller.
void MediaRecordButton::SetRecordingState(bool isRecording) {
    recording = isRecording;
    if (iconImage) {
        iconImage->Color = recording ? recordColor : iconColor;
    }
    transform().SetLocalScale(korvel::Vector3(recording ? 0.5f : 1.0f));
    if (auto* own = GetComponent<korvel::UiImage>()) {
        own->SetEnabled(!recording);
    }
    RecordStateChanged.Raise(recording);
}

void MediaRecordButton::OnUpdate(float deltaTime) {
    if (!recording || !iconImage) {
        return;
    }
    // The timer runs from -1 to just over 1 and then starts again: below 0 the icon drifts towards
    // recordColor2, from 0 on towards recordColor, about one second each. Each frame closes 1% of
    // the remaining difference, so the strength of the pulse follows the frame rate.
    if (colorTimer < 0) {
        iconImage->Color = korvel::Lerp(iconImage->Color, recordColor2, 0.01f);
    } else {
        iconImage->Color = korvel::Lerp(iconImage->Color, recordColor, 0.01f);
        if (colorTimer > 1) {
            colorTimer = -1;
        }
    }
    colorTimer += deltaTime;
}

} // namespace Korvel
