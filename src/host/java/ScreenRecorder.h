#pragma once

#include "base/Maths.h"
#include "base/Result.h"
#include "engine/scene/Engine.h"
#include "engine/video/VideoEncoder.h"
#include "host/Microphone.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace korvel {

class MainThreadPoster;

/// The phone's screen recorder: once started it reads each drawn frame that falls on a new slot of
/// its frame rate (in app time) and encodes the screen into an H.264 MP4 on the encoder's
/// thread; stopping finishes the file on a thread of its own. It reports "inited", "started",
/// "stopped" and "error" through `report`, always on a later frame, as the phone's recorder
/// does. Add it after the renderer: it reads what the renderer drew.
class ScreenRecorder final : public EngineSystem {
public:
    /// `report` receives the state texts on the main thread; `microphone` opens the sound source
    /// of a recording the user lets hear (null: there is no microphone).
    ScreenRecorder(std::function<void(const std::string& state)> report,
                   MicrophoneOpener microphone = nullptr);
    ~ScreenRecorder() override;

    void Initialize();
    void SetBitRate(int bitsPerSecond) { settings.bitRate = bitsPerSecond; }
    void SetFrameRate(int framesPerSecond);
    void SetResolution(int width, int height);
    /// Whether the microphone may be recorded.
    void SetAudioPermission(bool granted) { audioAllowed = granted; }
    /// Records into `path` (replacing a file there) until Stop.
    Status Start(const std::filesystem::path& path);
    /// Finishes the file; "stopped" follows once it is written.
    void Stop();

    bool Recording() const { return encoder != nullptr; }
    /// Whether the running recording has sound.
    bool HearsMicrophone() const { return heard != nullptr; }
    /// Frames encoded into the running recording.
    std::uint64_t FramesAdded() const { return framesAdded; }

    void Draw() override;

private:
    void Report(std::string state);
    void JoinFinisher();

    std::function<void(const std::string&)> report;
    std::shared_ptr<MainThreadPoster> poster;
    VideoEncoderSettings settings;
    bool audioAllowed = false;
    MicrophoneOpener microphone;
    std::unique_ptr<VideoEncoder> encoder;
    /// Open while a recording with sound runs; closed before its encoder is finished.
    std::unique_ptr<SoundCapture> heard;
    /// Where the microphone's samples go: the running encoder, or nowhere.
    std::shared_ptr<std::atomic<VideoEncoder*>> soundTarget =
        std::make_shared<std::atomic<VideoEncoder*>>(nullptr);
    double startedAt = 0;
    std::int64_t lastSlot = -1;
    std::uint64_t framesAdded = 0;
    std::thread finisher;
};

} // namespace korvel
