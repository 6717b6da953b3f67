/*
 * Encodes one unchanging picture as a short silent video, for tests that need a valid file but not
 * its contents. The first failure ends the work and is returned as a Status.
 */
#pragma once

#include "engine/video/VideoEncoder.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace korvel::testing {

/// Writes a silent video of one grey `level`: `frames` pictures of `width` x `height` at
/// `frameRate` a second.
inline Status WriteFlatVideo(const std::filesystem::path& file, int width, int height, int frames,
                             int frameRate = 30, std::uint8_t level = 128) {
    VideoEncoderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.frameRate = frameRate;
    settings.soundRate = 0;
    settings.waitWhenBusy = true;
    auto encoder = VideoEncoder::Create(file, settings);
    if (!encoder) {
        return Failure{encoder.Error()};
    }
    // The level fills all four bytes of a pixel, alpha included.
    const std::vector<std::uint8_t> picture(static_cast<std::size_t>(width * height * 4), level);
    for (int i = 0; i < frames; ++i) {
        // Picture i is stamped i / frameRate seconds: at 30 a second, picture 15 is at 0.5 s.
        if (!(*encoder)->AddFrame(picture.data(), width, height, width * 4,
                                  static_cast<double>(i) / frameRate)) {
            return Failure{"a picture was not taken"};
        }
    }
    return (*encoder)->Finish();
}

} // namespace korvel::testing
