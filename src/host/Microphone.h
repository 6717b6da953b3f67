#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace korvel {

/// Receives `frames` mono float samples at Microphone::SampleRate, on the sound device's thread.
using MicrophoneSink = std::function<void(const float* samples, int frames)>;

/// A sound source a recording hears while it is open; closing it stops the samples.
class SoundCapture {
public:
    virtual ~SoundCapture() = default;
};

/// The desktop's microphone (SDL's default capture device) while it is open.
class Microphone final : public SoundCapture {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 1;

    /// Opens the default capture device; null when there is none (no sound device, headless).
    static std::unique_ptr<Microphone> Open(MicrophoneSink sink);
    /// Closes the device; no sample arrives after it returns.
    ~Microphone() override;
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

private:
    explicit Microphone(MicrophoneSink sink) : sink(std::move(sink)) {}

    MicrophoneSink sink;
    std::uint32_t device = 0;
};

/// Opens a microphone for a recording; null where there is none.
using MicrophoneOpener = std::function<std::unique_ptr<SoundCapture>(MicrophoneSink sink)>;

} // namespace korvel
