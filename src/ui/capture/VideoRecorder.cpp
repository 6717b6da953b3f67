/*
 * Drives the device's screen recorder through static Java calls and follows it through the state
 * messages it sends back. OnCreate subscribes to those messages and sets the recorder up.
 * StartRecording and StopRecording only ask for a change; RecorderStateChanged then updates State,
 * the record button and the app-pause notice. The path chosen at a start stays in lastPath, which
 * the "stopped" message hands to the gallery.
 */
#include "ui/capture/VideoRecorder.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/Files.h"
#include "platform/phone/Activity.h"
#include "platform/phone/Application.h"
#include "platform/phone/JavaBridge.h"
#include "platform/phone/Screen.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/localization/Localization.h"
#include "services/sharing/AndroidGallery.h"
#include "services/utils/TimeUtils.h"
#include "ui/capture/MediaRecordButton.h"
#include "widgets/PopupController.h"

namespace Korvel {
namespace {

constexpr float PopupSeconds = 4;

void Notify(const std::string& text) {
    PopupController::CreateNotificationPopup(text, PopupSeconds, "", UIButton::ActionType::None, nullptr);
}

// The log gets the technical text, the user only the localized one.
void NotifyContentError(const std::string& error) {
    korvel::Log::Error("{}", error);
    Notify(Utils::Localization::GetString("Error.ContentError"));
}

// The button is looked up on each call, so a scene without one is simply passed over.
void SetButtonRecording(korvel::Scene& scene, bool recording) {
    if (auto* button = scene.FindObjectOfType<MediaRecordButton>()) {
        button->SetRecordingState(recording);
    }
}

} // namespace

bool VideoRecorder::IsSupported() {
    auto level = korvel::Java::GetStatic("android.os.Build$VERSION", "SDK_INT");
    // A failed read or a value of another type gives a null pointer here, which counts as
    // unsupported. MediaProjectionManager came with API level 21, so 20 fails and 21 passes if the
    // class is found too.
    const std::int32_t* sdk = level ? std::get_if<std::int32_t>(&*level) : nullptr;
    return sdk && *sdk > 20 && korvel::Java::HasClass("android.media.projection.MediaProjectionManager");
}

void VideoRecorder::OnCreate() {
    supported = IsSupported();
    // Subscribed before InitializeRecorder runs, so that a message it causes finds a listener.
    // Messages are matched against this object's own name: under a name other than ObjectName,
    // those sent to ObjectName would be ignored.
    korvel::Java::MessageReceived().Subscribe(this, [this](const korvel::JavaMessage& message) {
        if (message.receiver == gameObject().Name() && message.method == "RecorderStateChanged") {
            RecorderStateChanged(message.text);
        }
    });
    if (!supported) {
        return;
    }
    const char* recorder = korvel::Activity::CustomActivityClassName;
    auto activity = korvel::Activity::Current();
    if (!activity) {
        korvel::Log::Error("The screen recorder: {}", activity.Error());
        return;
    }
    const int width = korvel::Screen::Width();
    const int height = korvel::Screen::Height();
    // The braced list is evaluated left to right, so initialization comes before the settings. All
    // four calls run even when one fails, and each failure is logged by itself. On a 1080 by 1920
    // screen the bit rate passed is 1080 * 1920 * 3 = 6220800.
    for (const auto& done :
         {korvel::Java::CallStatic(recorder, "InitializeRecorder", *activity),
          korvel::Java::CallStatic(recorder, "SetVideoBitRate", std::int32_t{width * height * 3}),
          korvel::Java::CallStatic(recorder, "SetVideoFrameRate", std::int32_t{30}),
          korvel::Java::CallStatic(recorder, "SetVideoResolution", std::int32_t{width},
                                   std::int32_t{height})}) {
        if (!done) {
            korvel::Log::Error("The screen recorder: {}", done.Error());
        }
    }
}

void VideoRecorder::StartRecording() {
    recordingOrientation = korvel::MotionSensors::Orientation();
    if (!supported) {
        Notify("Recording is not supported on this device");
        return;
    }
    const auto folder = korvel::Application::PersistentDataPath() / Config::VideoRecordingFolder;
    if (korvel::Status made = korvel::Files::CreateFolders(folder); !made) {
        // The previous video must not be overwritten: no path, no recording.
        korvel::Log::Error("The video folder: {}", made.Error());
        Notify(Utils::Localization::GetString("Error.IOException"));
        return;
    }
    // Kept in a member because the "stopped" message carries only the state, not the file it
    // belongs to.
    lastPath =
        folder.string() + "/KorvelVideoCapture_" + std::to_string(Utils::TimeUtils::GetUnixTime()) + ".mp4";
    auto activity = korvel::Activity::Current();
    if (!activity) {
        NotifyContentError("Recording does not start: " + activity.Error());
        return;
    }
    // The system's consent dialog pauses the app: that pause does not end the session.
    AnalyticsEvents::InvokingAppPause(true);
    if (auto started = korvel::Java::CallStatic(korvel::Activity::CustomActivityClassName, "StartRecording",
                                                *activity, lastPath);
        !started) {
        NotifyContentError("Recording does not start: " + started.Error());
    }
}

// State and the gallery copy wait for the "stopped" message. An unsupported device gets no popup
// here, as StartRecording already shows one.
void VideoRecorder::StopRecording() {
    if (!supported) {
        return;
    }
    auto activity = korvel::Activity::Current();
    if (!activity) {
        NotifyContentError("Recording does not stop: " + activity.Error());
        return;
    }
    if (auto stopped =
            korvel::Java::CallStatic(korvel::Activity::CustomActivityClassName, "StopRecording", *activity);
        !stopped) {
        NotifyContentError("Recording does not stop: " + stopped.Error());
    }
}

void VideoRecorder::SetAudioPermission(bool granted) {
    if (auto passed = korvel::Java::CallStatic(korvel::Activity::CustomActivityClassName,
                                               "SetAudioPermission", granted);
        !passed) {
        korvel::Log::Error("The screen recorder: {}", passed.Error());
    }
}

// Runs from the subscription made in OnCreate. Both "started" and "error" withdraw the pause
// notice that StartRecording gave, because either way the consent step is over. A text other than
// the four handled here changes nothing.
void VideoRecorder::RecorderStateChanged(const std::string& state) {
    if (Services().DebugBuild) {
        korvel::Log::Info("VideoRecorder plugin state changed: {}", state);
    }
    if (state == "error") {
        State = VideoRecorderState::Error;
        Notify(Utils::Localization::GetString("Error.ContentError"));
        SetButtonRecording(GetScene(), false);
        AnalyticsEvents::InvokingAppPause(false);
    } else if (state == "started") {
        State = VideoRecorderState::Recording;
        SetButtonRecording(GetScene(), true);
        AnalyticsEvents::InvokingAppPause(false);
        AnalyticsEvents::VideoRecordingStarted();
    } else if (state == "stopped") {
        Utils::AndroidGallery::SaveVideoMediaStore(lastPath);
        State = VideoRecorderState::Ready;
    } else if (state == "inited") {
        State = VideoRecorderState::Ready;
    }
}

} // namespace Korvel
