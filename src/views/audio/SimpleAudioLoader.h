#pragma once

#include "base/Event.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

#include <array>
#include <memory>
#include <string>

namespace Korvel {

/// Downloads one sound clip, trying MP3, WAV and Ogg Vorbis in turn until one decodes to a clip
/// with samples. An answer is decoded in each remaining encoding on a worker; only an answer
/// without a body (an error status) is asked for again in the next. A network error ends the
/// attempts at once.
class SimpleAudioLoader final : public korvel::Component {
public:
    static constexpr std::array<korvel::AudioEncoding, 3> supportedTypes{
        korvel::AudioEncoding::Mpeg, korvel::AudioEncoding::Wav, korvel::AudioEncoding::OggVorbis};

    /// Raised once, on a later frame: the clip, or null when every attempt failed.
    korvel::Event<std::shared_ptr<korvel::AudioClip>> AudioClipLoaded;
    /// 0..1 of the first download; 1 once it has finished.
    float DownloadProgress = 0;

    /// Starts loading and returns at once.
    void LoadAudioClipFromURL(const std::string& URL);

private:
    korvel::Task loadAudioClip(std::string URL, std::size_t encoding);
};

} // namespace Korvel
