#pragma once

#include "contracts/IMediaPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>

namespace korvel {
class AudioClip;
class AudioSource;
} // namespace korvel

namespace Korvel {

/// Plays an audio content's clip through the audio source on its object, looping a window of it
/// or stopping (rewound to 0) 0.1 s before its end. Every request is ignored before Init.
class AudioPlayer final : public korvel::Component, public IMediaPlayer {
public:
    /// The clip has played to its end without looping.
    korvel::Event<> EndReached;

    bool loop = false;
    /// Seconds.
    float loopStart = 0;
    float loopEnd = 0;

    /// Takes (or adds) the audio source on the object, with `clip`, not playing by itself and not
    /// looping by itself.
    void Init(std::shared_ptr<korvel::AudioClip> clip);
    void SetLoopParameters(bool isLoop, float start, float end);

    void Play() override;
    void Pause() override;
    bool TogglePlay() override;
    bool IsPlaying() const override;
    /// Beyond the end goes to 0.1 s before it; always leaves the sound playing.
    void SeekTo(float time) override;
    float GetLength() const override;
    float GetCurrentTime() const override;
    float GetCurrentProgress() const override;
    void OnDrag(float) override {}
    void OnPointerDown() override {}
    void OnPointerUp() override {}

    korvel::AudioSource* Source() const { return source.Get(); }

protected:
    void OnUpdate(float deltaTime) override;

private:
    korvel::Handle<korvel::AudioSource> source;
    /// Where Play resumes.
    float pauseTime = 0;
};

} // namespace Korvel
