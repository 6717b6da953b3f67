#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace korvel {

/// Fills `frames` frames of interleaved stereo float samples at 48 kHz.
using AudioPull = std::function<void(float* samples, int frames)>;

/// The phone's sound output: SDL's audio device, pulling from the mixer on SDL's audio thread.
/// Without a device (none there, or a driver that runs headless) the sound is pulled all the same,
/// as much as playing would take, so that what plays runs on in time.
class AudioDevice {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    /// Opens the desktop's sound device when `useDevice` is set and one can be opened.
    AudioDevice(AudioPull pull, bool useDevice);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool HasDevice() const { return device != 0; }
    /// Without a device: pulls what `seconds` of playing would have taken (main thread).
    void Advance(double seconds);

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    AudioPull pull;
    std::uint32_t device = 0;
    double owedFrames = 0;
    std::vector<float> scratch;
};

} // namespace korvel
