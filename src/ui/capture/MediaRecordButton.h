#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "platform/phone/MotionSensors.h"
#include "ui/onboarding/PermissionController.h"
#include "widgets/UIButton.h"

#include <string>

namespace korvel {
class GameObject;
class UiImage;
} // namespace korvel

namespace Korvel {

class VideoRecorder;

/// The scanner's capture button. In photo mode a tap asks for storage access, plays the shutter
/// and broadcasts the capture request; in video mode it starts or stops a screen recording (with
/// the microphone when allowed) and reports the finished video's path.
class MediaRecordButton final : public UIButton {
public:
    static void Describe(korvel::Properties<MediaRecordButton>& properties);

    /// The new recording flag.
    korvel::Event<bool> RecordStateChanged;
    /// A recording was stopped: the video's path and the orientation at its start.
    korvel::Event<const std::string&, korvel::DeviceOrientation> VideoRecorded;

    bool isPhotoMode = true;
    korvel::Handle<korvel::UiImage> iconImage;
    korvel::Handle<korvel::GameObject> videoModeParent;
    korvel::Handle<korvel::GameObject> photoModeParent;
    korvel::Color recordColor{0.87f, 0.16f, 0.16f, 1};
    korvel::Color recordColor2{1, 0.55f, 0.55f, 1};

    void ToggleType();
    void SetRecordingState(bool isRecording);
    /// Stops waiting for a permission answer.
    void CancelPermissionCheck();
    bool Recording() const { return recording; }
    VideoRecorder* Recorder() const;

    void OnClick() override;

protected:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

private:
    void ShowMode();
    void CheckPermissions();
    korvel::Task CheckPermissionsWhenInitialized();
    void GotPermission(PermissionType type, int state);

    korvel::Color iconColor = korvel::Color::White();
    bool recording = false;
    korvel::Handle<VideoRecorder> videoRecorder;
    korvel::Handle<PermissionController> permissionController;
    bool waitingForPermission = false;
    float colorTimer = -1;
};

} // namespace Korvel
