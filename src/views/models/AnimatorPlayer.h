#pragma once

#include "contracts/IMediaPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace korvel {
class Animator;
}

namespace Korvel {

/// Makes the animations of downloaded 3-D content one piece of media: every animator under its
/// object plays and pauses together, and the longest current state (layer 0) gives the length and
/// the progress. Pausing slows the animators to a ten-millionth rather than stopping them.
class AnimatorPlayer final : public korvel::Component, public IMediaPlayer {
public:
    static constexpr float PausedSpeed = 0.0000001f;

    void Play() override;
    void Pause() override;
    bool TogglePlay() override;
    bool IsPlaying() const override;
    /// Normalized on every animator alike, kept within 0.01..0.99; the play state is unchanged.
    void SeekTo(float time) override;
    /// The longest current state's length; 0 without animators.
    float GetLength() const override;
    float GetCurrentTime() const override;
    float GetCurrentProgress() const override;
    void OnDrag(float time) override { SeekTo(time); }
    /// Pauses, and the view's play state goes off: a drag leaves the animation where it is let go.
    void OnPointerDown() override;
    void OnPointerUp() override {}

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    std::vector<korvel::Animator*> animators() const;
    void seekToNormalized(float normalizedTime);
    void setSpeed(float speed);
    void setViewPlayState(bool state);
    bool hasEnded() const;

    mutable korvel::Handle<korvel::Animator> longestAnimator;
    bool loopPaused = false;
};

} // namespace Korvel
