#pragma once

// Sound for the sample generators: 16-bit PCM WAV bytes of a function of time.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace korvel::samples {

/// `seconds` of `sound` (-1..1) at `rate` frames a second, the same on both channels.
inline std::string WavBytes(double seconds, const std::function<float(double seconds)>& sound,
                            int rate = 48000) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string wav;
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    wav += "RIFF";
    put(36 + frames * 4, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 4, 4);
    put(4, 2);
    put(16, 2);
    wav += "data";
    put(frames * 4, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto value =
            static_cast<std::int16_t>(std::clamp(sound(i / double(rate)), -1.0f, 1.0f) * 32000);
        put(static_cast<std::uint16_t>(value), 2);
        put(static_cast<std::uint16_t>(value), 2);
    }
    return wav;
}

} // namespace korvel::samples
