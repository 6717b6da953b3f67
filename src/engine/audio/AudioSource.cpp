/*
 * Plays clips by holding mixer voices: one main voice for the component's own clip, plus a list of
 * one-shot voices. The source keeps just the ids, while position and ended state live in the mixer
 * and may change between calls when a device thread mixes, so they are asked for anew. Settings()
 * packs the public fields for every call that starts or updates a voice. Enabled sources stand in
 * a shared list that AudioSystem::FrameEnd walks, refreshing each one before it advances the
 * mixer.
 */
#include "engine/audio/AudioSource.h"

#include "base/Statics.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Properties.h"

#include <cmath>

namespace korvel {
namespace {

struct SourceList {
    std::vector<AudioSource*> enabled;
};

} // namespace

void AudioSource::Describe(Properties<AudioSource>& properties) {
    properties.Field("Clip", &AudioSource::Clip);
    properties.Field("Volume", &AudioSource::Volume).Range(0, 1);
    properties.Field("Pitch", &AudioSource::Pitch).Range(0, 3);
    properties.Field("Loop", &AudioSource::Loop);
    properties.Field("Mute", &AudioSource::Mute);
    properties.Field("PlayOnAwake", &AudioSource::PlayOnAwake);
    properties.Field("PanStereo", &AudioSource::PanStereo).Range(-1, 1);
}

// Leaves paused at false, so handing the result to Update also resumes a voice; callers that want
// it held set paused themselves. Mute wins over Volume: a muted source at 0.8 gives 0.
VoiceSettings AudioSource::Settings() const {
    VoiceSettings settings;
    settings.volume = Mute ? 0 : Mathf::Clamp01(Volume);
    settings.pitch = std::clamp(Pitch, 0.0f, 3.0f);
    settings.loop = Loop;
    settings.pan = PanStereo;
    return settings;
}

void AudioSource::OnEnable() {
    Static<SourceList>().enabled.push_back(this);
    if (PlayOnAwake && Clip) {
        Play();
    }
}

// Leaves the shared list so that FrameEnd no longer refreshes this source. Stop then ends the
// one-shots too and forgets a start position set earlier.
void AudioSource::OnDisable() {
    auto& list = Static<SourceList>().enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    Stop();
}

void AudioSource::Play() {
    AudioMixer& mixer = AudioMixer::Current();
    // Resuming requires that the voice holds the samples of the current Clip. If Clip was swapped
    // while paused, the old voice is stopped below and the new clip starts at frame 0.
    if (voice != VoiceId::None && mixer.Exists(voice) && playing == (Clip ? Clip->Data() : nullptr)) {
        // The mixer has no query for paused, so it is inferred: a voice that neither sounds nor
        // has ended is paused.
        const bool paused = !mixer.IsPlaying(voice) && !mixer.HasEnded(voice);
        if (paused) {
            mixer.Update(voice, Settings()); // resumes where it was paused or moved to
            return;
        }
    }
    if (voice != VoiceId::None) {
        const bool wasActive = mixer.Exists(voice);
        mixer.Stop(voice);
        voice = VoiceId::None;
        // When the mixer no longer knows the voice, startFrame is kept, since SetTimeSamples may
        // have stored a position there for this Play.
        if (wasActive) {
            startFrame = 0; // playing or played out: start over
        }
    }
    if (!Clip || !IsActiveAndEnabled()) {
        return;
    }
    playing = Clip->Data();
    voice = mixer.Play(playing, startFrame, Settings());
    // The start position serves one voice. Left set, TimeSamples would report it again once that
    // voice is gone.
    startFrame = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    // A one-shot keeps the settings it starts with, because Refresh updates the main voice alone.
    // Volume 0.5 with a scale of 0.5 plays at 0.25, and a negative scale counts as 0.
    VoiceSettings settings = Settings();
    settings.loop = false;
    settings.volume *= std::max(volumeScale, 0.0f);
    if (const VoiceId shot = AudioMixer::Current().Play(clip->Data(), 0, settings); shot != VoiceId::None) {
        oneShots.push_back(shot);
    }
}

void AudioSource::Pause() {
    if (voice != VoiceId::None) {
        VoiceSettings settings = Settings();
        settings.paused = true;
        AudioMixer::Current().Update(voice, settings);
    }
}

void AudioSource::UnPause() {
    if (voice != VoiceId::None) {
        AudioMixer::Current().Update(voice, Settings());
    }
}

void AudioSource::Stop() {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice != VoiceId::None) {
        mixer.Stop(voice);
        voice = VoiceId::None;
    }
    for (const VoiceId shot : oneShots) {
        mixer.Stop(shot);
    }
    oneShots.clear();
    startFrame = 0;
}

bool AudioSource::IsPlaying() const {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice != VoiceId::None && mixer.IsPlaying(voice)) {
        return true;
    }
    return std::any_of(oneShots.begin(), oneShots.end(), [&](VoiceId shot) { return mixer.IsPlaying(shot); });
}

float AudioSource::Time() const {
    const int frequency = playing ? playing->frequency : (Clip ? Clip->Frequency() : 0);
    if (frequency <= 0) {
        return 0;
    }
    return static_cast<float>(TimeSamples()) / static_cast<float>(frequency);
}

// Converts at the clip's own rate, not the mixer's: 1.5 seconds at 44100 Hz is frame 66150.
// Without a clip the frequency is 0, which gives frame 0.
void AudioSource::SetTime(float seconds) {
    const int frequency =
        voice != VoiceId::None && playing ? playing->frequency : (Clip ? Clip->Frequency() : 0);
    SetTimeSamples(static_cast<int>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(frequency))));
}

// Without a voice in the mixer this answers the stored start position, so a time set before Play
// reads back.
int AudioSource::TimeSamples() const {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice != VoiceId::None && mixer.Exists(voice)) {
        return static_cast<int>(mixer.Position(voice));
    }
    return static_cast<int>(startFrame);
}

void AudioSource::SetTimeSamples(int frames) {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice != VoiceId::None && mixer.Exists(voice)) {
        // Read before the seek, because the check below needs to see the voice go from ended to
        // not ended. Without the pause that follows, moving a played-out clip back would make it
        // sound at once.
        const bool ended = mixer.HasEnded(voice);
        mixer.Seek(voice, frames);
        if (ended && !mixer.HasEnded(voice)) {
            // A played-out clip moved back waits, paused, for Play.
            VoiceSettings settings = Settings();
            settings.paused = true;
            mixer.Update(voice, settings);
        }
        return;
    }
    startFrame = std::max(frames, 0);
}

void AudioSource::Refresh() {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice != VoiceId::None) {
        if (!mixer.Exists(voice)) {
            voice = VoiceId::None;
        } else if (!mixer.HasEnded(voice)) {
            VoiceSettings settings = Settings();
            // Update replaces the whole settings, so the paused state has to be carried over, or a
            // paused voice would resume at the next frame.
            settings.paused = !mixer.IsPlaying(voice);
            mixer.Update(voice, settings);
        }
    }
    oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(),
                                  [&](VoiceId shot) {
                                      // The mixer keeps a played-out voice until it is stopped, so
                                      // it is stopped there before its id is dropped here.
                                      if (mixer.HasEnded(shot)) {
                                          mixer.Stop(shot);
                                          return true;
                                      }
                                      return !mixer.Exists(shot);
                                  }),
                   oneShots.end());
}

namespace Audio {
void GetSpectrumData(std::span<float> out, int channel, FFTWindow window) {
    AudioMixer::Current().GetSpectrumData(out, channel, window);
}
void GetOutputData(std::span<float> out, int channel) {
    AudioMixer::Current().GetOutputData(out, channel);
}
float Volume() {
    return AudioMixer::Current().MasterVolume();
}
void SetVolume(float volume) {
    AudioMixer::Current().SetMasterVolume(volume);
}
} // namespace Audio

void AudioSystem::FrameEnd() {
    // Iterates over a copy, so a change to the shared list during a Refresh cannot invalidate the
    // loop.
    const std::vector<AudioSource*> sources = Static<SourceList>().enabled;
    for (AudioSource* source : sources) {
        source->Refresh();
    }
    AudioMixer::Current().Advance(Engine::Current().Time().unscaledDeltaTime);
}

} // namespace korvel
