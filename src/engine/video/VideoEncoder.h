#pragma once

#include "base/Result.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace korvel {

struct VideoEncoderSettings {
    /// Pictures are scaled to this size; odd sizes are rounded down to even ones.
    int width = 0;
    int height = 0;
    int frameRate = 30;
    /// Bits a second; 0 picks width * height * 3.
    int bitRate = 0;
    /// 0 for a video without sound; else the rate of the samples given to AddSound.
    int soundRate = 48000;
    /// 1 or 2.
    int soundChannels = 2;
    /// AddFrame waits for the encoder instead of dropping pictures when it falls behind (for
    /// making files rather than recording live).
    bool waitWhenBusy = false;
};

/// Writes an MP4 (H.264 through libx264, or MPEG-4 Visual where that is missing; AAC sound) from
/// RGBA pictures and float samples. Encoding runs on its own thread, so adding costs a copy.
class VideoEncoder {
public:
    static Result<std::unique_ptr<VideoEncoder>> Create(const std::filesystem::path& file,
                                                        VideoEncoderSettings settings);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    /// Queues a picture shown at `seconds`; pictures that land on an earlier frame's slot are
    /// dropped. Rows go from the top, `stride` bytes apart; a negative stride with `rgba` at the
    /// last row takes bottom-up rows (as read back from GL). False when the queue is full (the
    /// picture is dropped, unless the settings say to wait) or encoding has failed.
    bool AddFrame(const std::uint8_t* rgba, int width, int height, int stride, double seconds);
    /// Queues interleaved samples, following those before them.
    bool AddSound(std::span<const float> interleaved);
    /// Encodes what is queued and finishes the file; blocks until it is written.
    Status Finish();

    /// The codec in use: "libx264" or "mpeg4".
    const std::string& VideoCodec() const { return codecName; }
    std::uint64_t DroppedFrames() const;

private:
    struct Encoder;
    struct Job {
        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0, stride = 0;
        std::int64_t slot = 0;
        std::vector<float> sound;
        bool isSound = false;
    };
    VideoEncoder() = default;
    void Run();

    std::unique_ptr<Encoder> encoder;
    std::string codecName;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    std::vector<std::vector<std::uint8_t>> spareBuffers;
    std::int64_t lastSlot = -1;
    std::uint64_t dropped = 0;
    bool finishing = false;
    bool finished = false;
    std::string failure;
    int frameRate = 30;
    bool waitWhenBusy = false;
    std::thread thread;
};

} // namespace korvel
