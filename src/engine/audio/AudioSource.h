#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

#include <memory>
#include <span>
#include <vector>

namespace korvel {

class AudioClip;
template <class T>
class Properties;

/// Plays a clip into the mixer. A non-looping clip that has played out stays at its end (Time()
/// reports its length, IsPlaying() is false) until it is played, moved or stopped. Disabling the
/// component stops it; with PlayOnAwake it starts whenever it is enabled.
class AudioSource final : public Component {
public:
    static void Describe(Properties<AudioSource>& properties);

    std::shared_ptr<AudioClip> Clip;
    /// 0..1.
    float Volume = 1;
    /// Playback rate, 0..3.
    float Pitch = 1;
    bool Loop = false;
    bool Mute = false;
    bool PlayOnAwake = true;
    /// -1 left to 1 right.
    float PanStereo = 0;

    /// From the start, or where Time was set; resumes a paused clip where it stands; restarts one
    /// that plays or has played out.
    void Play();
    /// Plays `clip` once beside whatever plays, at Volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void Pause();
    void UnPause();
    /// Ends the clip and the one-shots; Time goes back to 0.
    void Stop();
    bool IsPlaying() const;

    /// Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);
    /// Frames into the clip.
    int TimeSamples() const;
    void SetTimeSamples(int frames);

    /// Pushes the settings to the mixer and lets played-out one-shots go; the audio system calls
    /// this each frame.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceSettings Settings() const;
    VoiceId voice = VoiceId::None;
    std::vector<VoiceId> oneShots;
    /// The clip the voice plays, and where a new voice starts.
    std::shared_ptr<const AudioSamples> playing;
    double startFrame = 0;
};

/// The whole output of the mixer.
namespace Audio {
/// See AudioMixer::GetSpectrumData.
void GetSpectrumData(std::span<float> out, int channel, FFTWindow window);
void GetOutputData(std::span<float> out, int channel);
float Volume();
void SetVolume(float volume);
} // namespace Audio

/// Keeps the sources in step with the mixer each frame and, while no sound device pulls the mixer,
/// mixes each frame's worth of sound so that playback time goes on.
class AudioSystem final : public EngineSystem {
public:
    void FrameEnd() override;
};

} // namespace korvel
