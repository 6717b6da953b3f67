#pragma once

#include "base/Result.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// The containers a sound may come in; Any lets the bytes tell.
KORVEL_ENUM(AudioEncoding, Any = 0, Mpeg = 1, Wav = 2, OggVorbis = 3)

/// Decoded PCM: interleaved floats, -1..1, one or two channels at the rate they were made with.
/// Shared and immutable; SetData replaces the samples for sounds that start afterwards.
struct AudioSamples {
    std::vector<float> data;
    int channels = 1;
    int frequency = 48000;
    std::size_t Frames() const { return channels > 0 ? data.size() / static_cast<std::size_t>(channels) : 0; }
};

/// A sound, decoded whole. Shared between sources; the mixer keeps the samples a voice plays.
class AudioClip : public Asset {
public:
    std::string name;

    /// Frames (samples per channel).
    int Samples() const { return static_cast<int>(samples->Frames()); }
    int Channels() const { return samples->channels; }
    int Frequency() const { return samples->frequency; }
    /// Seconds.
    float Length() const;
    std::shared_ptr<const AudioSamples> Data() const { return samples; }

    /// Silence of `frames` frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency);
    /// Writes interleaved samples from frame `offsetFrames`; false when they do not fit.
    bool SetData(std::span<const float> interleaved, int offsetFrames);

    /// Decodes MP3, WAV or Ogg Vorbis bytes (only `hint`'s container when it is not Any). A failure
    /// names `source` and the reason.
    static Result<std::shared_ptr<AudioClip>> Decode(std::string_view bytes, std::string_view source,
                                                     AudioEncoding hint = AudioEncoding::Any);
    /// The same over bytes that are shared rather than copied.
    static Result<std::shared_ptr<AudioClip>> Decode(std::shared_ptr<const std::string> bytes,
                                                     std::string_view source,
                                                     AudioEncoding hint = AudioEncoding::Any);

private:
    std::shared_ptr<const AudioSamples> samples = std::make_shared<AudioSamples>();
};

} // namespace korvel
