/*
 * Records the rendered screen into a video file. Start creates the encoder and may open the
 * microphone, Draw adds at most one picture per slot of the frame rate, and Stop hands the encoder
 * to a thread that completes the file. A non-null encoder marks a running recording; Draw and Stop
 * do nothing without one. Sound reaches the encoder only through the shared pointer in
 * soundTarget.
 */
#include "host/java/ScreenRecorder.h"

#include "base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/resources/RenderTexture.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <cmath>

namespace korvel {

ScreenRecorder::ScreenRecorder(std::function<void(const std::string&)> report, MicrophoneOpener microphone)
    : report(std::move(report)), poster(MainThread::Poster()), microphone(std::move(microphone)) {}

// Finishes a running recording on the calling thread, then waits for the finisher, which still
// uses this object. Destroying a joinable std::thread would end the program.
ScreenRecorder::~ScreenRecorder() {
    heard.reset();
    if (encoder) {
        (void)encoder->Finish();
    }
    JoinFinisher();
}

void ScreenRecorder::JoinFinisher() {
    if (finisher.joinable()) {
        finisher.join();
    }
}

void ScreenRecorder::Report(std::string state) {
    // The phone's recorder answers from its own thread: the app hears it at a frame's start.
    poster->Post([report = report, state = std::move(state)] { report(state); });
}

void ScreenRecorder::Initialize() {
    Report("inited");
}

void ScreenRecorder::SetFrameRate(int framesPerSecond) {
    // At least 1, because Draw divides by the rate: 0 becomes 1, and 240 becomes 120.
    settings.frameRate = std::clamp(framesPerSecond, 1, 120);
}

// A width or height of zero or less makes Start use the screen's size for both.
void ScreenRecorder::SetResolution(int width, int height) {
    settings.width = width;
    settings.height = height;
}

Status ScreenRecorder::Start(const std::filesystem::path& path) {
    if (encoder) {
        return Failure{"a recording is running"};
    }
    // A file still being finished must be written before another begins.
    JoinFinisher();
    RenderSystem* renderer = RenderSystem::Current();
    if (!renderer) {
        Report("error");
        return Failure{"nothing draws the screen"};
    }
    // Works on a copy, so a size taken from the screen is not kept as a setting and the next
    // recording measures again.
    VideoEncoderSettings chosen = settings;
    if (chosen.width <= 0 || chosen.height <= 0) {
        chosen.width = renderer->ScreenSize().x;
        chosen.height = renderer->ScreenSize().y;
    }
    // The microphone is heard only when the user allowed it and the device has one.
    soundTarget->store(nullptr);
    std::unique_ptr<SoundCapture> opened;
    if (audioAllowed && microphone) {
        // The microphone opens before the encoder, whose settings depend on whether there is
        // sound. Samples that arrive in between find a null target and are dropped.
        opened = microphone([target = soundTarget](const float* samples, int frames) {
            if (VideoEncoder* encoding = target->load()) {
                encoding->AddSound(std::span<const float>(samples, static_cast<std::size_t>(frames)));
            }
        });
    }
    chosen.soundRate = opened ? Microphone::SampleRate : 0;
    chosen.soundChannels = Microphone::Channels;
    auto made = VideoEncoder::Create(path, chosen);
    // On failure the encoder member is still null and the opened microphone closes on return, so
    // Start can be tried again.
    if (!made) {
        Log::Error("The screen recorder: {}", made.Error());
        Report("error");
        return Failure{made.Error()};
    }
    encoder = std::move(*made);
    heard = std::move(opened);
    if (heard) {
        soundTarget->store(encoder.get());
    }
    startedAt = Time::UnscaledTime();
    // One below the first slot, so the picture of slot 0 is taken.
    lastSlot = -1;
    framesAdded = 0;
    Log::Info("Recording the screen into {} ({}x{}, {} fps, {}, {})", path.string(), chosen.width,
              chosen.height, chosen.frameRate, encoder->VideoCodec(),
              heard ? "with the microphone" : "silent");
    Report("started");
    return {};
}

void ScreenRecorder::Stop() {
    if (!encoder) {
        return;
    }
    // No sound may arrive once the encoder is handed to its finisher.
    heard.reset();
    soundTarget->store(nullptr);
    // An earlier finisher must be joined first: assigning over a joinable std::thread ends the
    // program.
    JoinFinisher();
    // Moving the encoder out makes Recording() false at once, while the file is still being
    // completed.
    finisher = std::thread([this, done = std::move(encoder)]() mutable {
        if (Status finished = done->Finish(); !finished) {
            Log::Error("The screen recording: {}", finished.Error());
        }
        // The encoder is released before the report, so "stopped" is not posted while it still
        // exists.
        done.reset();
        Report("stopped");
    });
}

void ScreenRecorder::Draw() {
    RenderSystem* renderer = RenderSystem::Current();
    if (!encoder || !renderer) {
        return;
    }
    const double seconds = Time::UnscaledTime() - startedAt;
    // At 30 fps, 0.05 s gives 1.5 and so slot 1. The small addition keeps rounding from losing a
    // slot: 2.9999999 becomes slot 3, not 2.
    const auto slot = static_cast<std::int64_t>(std::floor(seconds * settings.frameRate + 1e-6));
    // When drawing is faster than the frame rate, the extra pictures of a slot are skipped; when
    // slower, slots are left out and the timestamps keep the pace.
    if (slot <= lastSlot) {
        return;
    }
    lastSlot = slot;
    const Vector2Int size = renderer->ScreenSize();
    const std::vector<std::uint8_t> rgba = renderer->Screen().ReadRgba(0, 0, size.x, size.y);
    // For 1280x720 the stride is 5120 bytes, and the last row starts at 5120 * 719 = 3681280.
    const int stride = size.x * 4;
    // GL reads rows from the bottom: hand the encoder the last row and a negative stride.
    if (encoder->AddFrame(rgba.data() + static_cast<std::size_t>(stride) * (size.y - 1), size.x, size.y,
                          -stride, static_cast<double>(slot) / settings.frameRate)) {
        ++framesAdded;
    }
}

} // namespace korvel
