#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Enum.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace korvel {

/// Windows for the output spectrum.
KORVEL_ENUM(FFTWindow, Rectangular = 0, Triangle = 1, Hamming = 2, Hanning = 3, Blackman = 4,
            BlackmanHarris = 5)

/// Sound that arrives while it plays (a video's track): interleaved stereo at the mixer's rate.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    /// Fills up to `frames` frames into `out` and answers how many it had; called on the mixing
    /// thread, under the mixer's lock.
    virtual std::size_t Read(float* out, std::size_t frames) = 0;
};

enum class VoiceId : std::uint64_t { None = 0 };
enum class StreamId : std::uint64_t { None = 0 };

/// How a voice sounds; changed at any time.
struct VoiceSettings {
    float volume = 1;
    /// Playback rate: 2 plays an octave higher and twice as fast.
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    /// -1 left to 1 right.
    float pan = 0;
};

/// The software mixer: voices of decoded clips and streams, mixed into interleaved stereo float at
/// 48 kHz. The host's sound device pulls Mix from its own thread; without a device the audio system
/// mixes in frame steps, so that playback time goes on. Every member is thread-safe. One per engine.
class AudioMixer {
public:
    static constexpr int Rate = 48000;
    static constexpr int Channels = 2;

    static AudioMixer& Current();

    VoiceId Play(std::shared_ptr<const AudioSamples> samples, double startFrame, VoiceSettings settings);
    void Update(VoiceId voice, VoiceSettings settings);
    void Stop(VoiceId voice);
    /// The position in the clip's frames; the clip's end once it has played out.
    double Position(VoiceId voice) const;
    void Seek(VoiceId voice, double frame);
    /// Exists: playing, paused or played out (until stopped).
    bool Exists(VoiceId voice) const;
    /// Sounding now: not paused, not played out.
    bool IsPlaying(VoiceId voice) const;
    bool HasEnded(VoiceId voice) const;

    StreamId AddStream(std::shared_ptr<AudioStream> stream, float volume = 1);
    void SetStreamVolume(StreamId stream, float volume);
    void SetStreamPaused(StreamId stream, bool paused);
    void RemoveStream(StreamId stream);

    /// Scales everything (the listener's volume).
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    /// Mixes `frames` frames of interleaved stereo into `out`.
    void Mix(float* out, std::size_t frames);
    /// Whether a sound device pulls Mix; without one, Advance mixes in frame steps.
    void SetDeviceAttached(bool attached);
    bool DeviceAttached() const;
    /// Mixes `seconds` worth of frames (and discards them) when no device is attached.
    void Advance(double seconds);

    /// The magnitude spectrum of the latest output of `channel` (0 left, 1 right, -1 both averaged):
    /// out.size() bins (a power of two, 64 to 8192) from 0 Hz to half the mixer's rate. A sine of
    /// amplitude A shows about A / 2 in its bin (less under windows that widen it).
    void GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const;
    /// The latest output samples of a channel, oldest first.
    void GetOutputData(std::span<float> out, int channel) const;
    /// Frames mixed since the mixer was made.
    std::uint64_t FramesMixed() const;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioSamples> samples;
        double position = 0;
        VoiceSettings settings;
        bool ended = false;
    };
    struct Stream {
        StreamId id;
        std::shared_ptr<AudioStream> stream;
        float volume = 1;
        bool paused = false;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void MixLocked(float* out, std::size_t frames);

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    std::vector<Stream> streams;
    std::uint64_t lastId = 0;
    float masterVolume = 1;
    bool deviceAttached = false;
    double advanceRemainder = 0;
    std::uint64_t framesMixed = 0;
    /// The latest output, interleaved, as a ring.
    std::vector<float> history = std::vector<float>(16384 * Channels, 0.0f);
    std::size_t historyEnd = 0;
    std::vector<float> scratch;
    std::vector<float> streamScratch;
};

} // namespace korvel
