// Main-thread frame times while a 720p video with sound starts and plays: the opening, probing and
// decoding must stay on the worker, so that no frame takes more than 33 ms; no picture may be
// skipped, and the picture shown must stay within 40 ms of the sound's clock. The video is made in
// the set-up with the engine's own encoder; frames are paced at 60 a second in real time, and each
// picture is copied as a texture upload would copy it.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/video/VideoEncoder.h"
#include "engine/video/VideoPlayback.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

namespace korvel {
namespace {

constexpr int Width = 1280, Height = 720, Rate = 30;
constexpr double Seconds = 6;

std::filesystem::path MakeVideo() {
    const auto file = std::filesystem::temp_directory_path() / "korvel-bench-720p.mp4";
    VideoEncoderSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.frameRate = Rate;
    settings.waitWhenBusy = true;
    auto encoder = VideoEncoder::Create(file, settings);
    if (!encoder) {
        return {};
    }
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(Width) * Height * 4);
    std::vector<float> sound(48000 / Rate * 2);
    for (int i = 0; i < Seconds * Rate; ++i) {
        // A moving gradient with a sweeping bar, so that every frame has something to code.
        for (int y = 0; y < Height; ++y) {
            std::uint8_t* row = picture.data() + static_cast<std::size_t>(y) * Width * 4;
            for (int x = 0; x < Width; ++x) {
                const bool bar = std::abs(x - (i * 17) % Width) < 40;
                row[x * 4] = static_cast<std::uint8_t>((x + i * 5) & 255);
                row[x * 4 + 1] = static_cast<std::uint8_t>((y + i * 3) & 255);
                row[x * 4 + 2] = bar ? 255 : static_cast<std::uint8_t>((x ^ y) & 255);
                row[x * 4 + 3] = 255;
            }
        }
        (*encoder)->AddFrame(picture.data(), Width, Height, Width * 4, static_cast<double>(i) / Rate);
        for (std::size_t s = 0; s < sound.size() / 2; ++s) {
            const double t = (static_cast<double>(i) * sound.size() / 2 + s) / 48000;
            sound[s * 2] = sound[s * 2 + 1] = static_cast<float>(0.2 * std::sin(2 * 3.14159265 * 440 * t));
        }
        (*encoder)->AddSound(sound);
    }
    return (*encoder)->Finish() ? file : std::filesystem::path();
}

void VideoStartsWithoutLongFrames(benchmark::State& state) {
    static const std::filesystem::path video = MakeVideo();
    if (video.empty()) {
        state.SkipWithError("could not make the video");
        return;
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Engine engine;
        engine.AddSystem<AudioSystem>();
        VideoPlayback playback;
        std::vector<std::uint8_t> texture(static_cast<std::size_t>(Width) * Height * 4);
        // The times of the pictures shown, to find skipped ones.
        std::vector<double> pictureTimes;
        playback.SetFrameSink([&](const VideoFrame& frame) {
            pictureTimes.push_back(frame.time);
            for (int y = 0; y < frame.height; ++y) {
                std::memcpy(texture.data() + static_cast<std::size_t>(y) * frame.width * 4,
                            frame.rgba + static_cast<std::ptrdiff_t>(y) * frame.stride,
                            static_cast<std::size_t>(frame.width) * 4);
            }
        });
        playback.Prepared.Subscribe([&] { playback.Play(); });
        std::vector<double> frameMs;
        double firstPictureMs = -1;
        double worstOffsetMs = 0;
        const auto start = Clock::now();
        auto deadline = start;
        for (int frame = 0; frame < 60 * 5; ++frame) {
            deadline += std::chrono::microseconds(16667);
            const auto begin = Clock::now();
            if (frame == 10) {
                playback.Open(video);
            }
            engine.Frame(1.0f / 60);
            const std::size_t shownBefore = pictureTimes.size();
            playback.Update(1.0 / 60);
            const auto end = Clock::now();
            // The sound's clock against the picture on the screen, each time a new one shows.
            if (pictureTimes.size() > shownBefore && playback.IsPlaying() && pictureTimes.size() > 1) {
                worstOffsetMs =
                    std::max(worstOffsetMs, std::abs(playback.Time() - pictureTimes.back()) * 1000);
            }
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
            if (firstPictureMs < 0 && playback.FramesShown() > 0) {
                firstPictureMs = std::chrono::duration<double, std::milli>(end - start).count() - 10 * 16.667;
            }
            std::this_thread::sleep_until(deadline);
        }
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        state.counters["max_ms"] = sorted.back();
        state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
        state.counters["p50_ms"] = sorted[sorted.size() / 2];
        state.counters["over_33ms"] = static_cast<double>(
            std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > 33; }));
        state.counters["first_picture_ms"] = firstPictureMs;
        state.counters["pictures"] = static_cast<double>(playback.FramesShown());
        int skipped = 0;
        for (std::size_t i = 1; i < pictureTimes.size(); ++i) {
            const double gap = pictureTimes[i] - pictureTimes[i - 1];
            skipped += gap > 1.5 / Rate ? static_cast<int>(std::lround(gap * Rate)) - 1 : 0;
        }
        state.counters["skipped_pictures"] = skipped;
        state.counters["sound_offset_max_ms"] = worstOffsetMs;
    }
}
BENCHMARK(VideoStartsWithoutLongFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace korvel
