#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"
#include "platform/phone/MotionSensors.h"

#include <string>

namespace Korvel {

KORVEL_ENUM(VideoRecorderState, Initializing = 0, Ready = 1, Recording = 2, Error = 3)

/// The bridge to the platform's screen recorder, on a scene object named "VideoRecorder": the
/// recorder reports its state as messages to that name ("inited", "started", "stopped", "error").
/// A finished video goes to the device gallery.
class VideoRecorder final : public korvel::Component {
public:
    static void Describe(korvel::Properties<VideoRecorder>&) {}

    /// The object name the recorder's messages are addressed to.
    static constexpr const char* ObjectName = "VideoRecorder";

    /// Whether the device can record its screen.
    static bool IsSupported();

    VideoRecorderState State = VideoRecorderState::Initializing;

    void StartRecording();
    void StopRecording();
    void SetAudioPermission(bool granted);
    /// The recorder's state message.
    void RecorderStateChanged(const std::string& state);

    /// The video file of the last start.
    const std::string& LastPath() const { return lastPath; }
    korvel::DeviceOrientation RecordingOrientation() const { return recordingOrientation; }

protected:
    void OnCreate() override;

private:
    std::string lastPath;
    korvel::DeviceOrientation recordingOrientation = korvel::DeviceOrientation::Unknown;
    bool supported = false;
};

} // namespace Korvel
