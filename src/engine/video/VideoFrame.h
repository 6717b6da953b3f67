#pragma once

#include <cstdint>
#include <functional>

namespace korvel {

/// One decoded picture: 8-bit RGBA rows from the top, `stride` bytes apart. Valid only during the
/// call that hands it over.
struct VideoFrame {
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint8_t* rgba = nullptr;
    /// Seconds from the start of the video.
    double time = 0;
};

/// Receives each picture as it becomes due, on the main thread: the renderer's video texture
/// uploads it here.
using VideoFrameSink = std::function<void(const VideoFrame& frame)>;

} // namespace korvel
