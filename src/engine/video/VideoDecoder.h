#pragma once

#include "engine/audio/AudioMixer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvel {

/// A video's sound on its way from the decoder to the mixer: interleaved stereo at the mixer's
/// rate, with the time line position of what the mixer has taken so far (the audio clock).
class VideoSoundBuffer final : public AudioStream {
public:
    /// One second ahead at most.
    static constexpr std::size_t Capacity = AudioMixer::Rate;

    std::size_t Read(float* out, std::size_t frames) override;

    /// Empties the buffer for a new stretch of the time line starting at `seconds`.
    void Restart(std::uint64_t serial, double seconds);
    /// Adds frames of `serial` (dropped when the buffer has moved on); answers how many fitted.
    std::size_t Write(std::uint64_t serial, const float* interleaved, std::size_t frames);
    std::size_t Space() const;
    /// Marks the end of the track: once drained, the clock stops at its end.
    void Finish(std::uint64_t serial);

    /// The time line position of the sound the mixer has taken.
    double Clock() const;
    /// Finished and everything taken.
    bool Drained() const;
    std::size_t Buffered() const;

private:
    mutable std::mutex mutex;
    std::deque<float> samples;
    std::uint64_t serial = 0;
    double start = 0;
    std::uint64_t taken = 0;
    bool finished = false;
};

/// Demuxes and decodes a local video file on its own thread: pictures converted to RGBA into a
/// small queue, sound resampled into a VideoSoundBuffer. Times run on one time line: seeking
/// restarts it at the target, and looping carries on past the end (the second run of a 10 s video
/// is 10..20 s). Main-thread members are marked; the rest is internal to the worker.
class VideoDecoder {
public:
    struct Info {
        int width = 0;
        int height = 0;
        /// Seconds.
        double duration = 0;
        double frameRate = 0;
        bool hasSound = false;
    };
    struct Picture {
        std::vector<std::uint8_t> pixels;
        int width = 0;
        int height = 0;
        int stride = 0;
        double time = 0;
        std::uint64_t serial = 0;
    };
    enum class State { Opening, Ready, Failed };

    /// Pictures decoded ahead.
    static constexpr std::size_t QueueLength = 4;

    explicit VideoDecoder(std::filesystem::path file, bool loop);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    State GetState(Info* info, std::string* error) const;
    const std::shared_ptr<VideoSoundBuffer>& Sound() const { return sound; }

    /// The time of the oldest queued picture of the current stretch, or false when none is queued.
    bool FrontTime(double& time);
    std::unique_ptr<Picture> TakeFront();
    void Recycle(std::unique_ptr<Picture> picture);
    /// No further picture will come for the current stretch (the end, without looping).
    bool AtEnd() const;
    /// Where the current stretch of the time line starts, and its serial.
    std::uint64_t Serial() const;

    /// Starts a new stretch at `seconds`: queued pictures and sound are dropped, decoding resumes
    /// from the nearest earlier key frame and skips to the target.
    void Seek(double seconds);
    void SetLoop(bool loop);
    /// Waits, for at most `seconds`, until the decoder is ahead of playback (a picture queued and
    /// a tenth of a second of sound) or at the end. For tests and tools that step frames faster
    /// than real time.
    bool WaitUntilBuffered(double seconds);

private:
    struct Worker;
    void Run();

    std::shared_ptr<VideoSoundBuffer> sound = std::make_shared<VideoSoundBuffer>();
    mutable std::mutex mutex;
    std::condition_variable changed;
    State state = State::Opening;
    Info info;
    std::string error;
    std::deque<std::unique_ptr<Picture>> queue;
    std::vector<std::unique_ptr<Picture>> pool;
    std::uint64_t serial = 1;
    double seekTarget = 0;
    bool seekPending = false;
    bool loop = false;
    bool atEnd = false;
    bool quit = false;
    std::filesystem::path file;
    std::thread thread;
};

} // namespace korvel
