/*
 * Presents a group of animators as one media player. GetLength picks the animator with the longest
 * current state, and progress, end detection and IsPlaying read that one alone, while speed
 * changes and seeks go to the whole group. OnUpdate watches the same animator to report when the
 * animation ends or starts over.
 */
#include "views/models/AnimatorPlayer.h"

#include "contracts/IView.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Korvel {

using namespace korvel;

std::vector<Animator*> AnimatorPlayer::animators() const {
    // Searched anew on each call, so animators added or removed later are taken into account.
    return gameObject().GetComponentsInChildren<Animator>(true);
}

void AnimatorPlayer::OnCreate() {
    for (Animator* animator : animators()) {
        animator->KeepStateOnDisable = true;
    }
    // Called for its side effect of choosing longestAnimator; until that is set, IsPlaying is
    // false and OnUpdate does nothing.
    GetLength();
}

float AnimatorPlayer::GetLength() const {
    float longest = 0;
    for (Animator* animator : animators()) {
        const float length = animator->CurrentStateInfo(0).length;
        // Of equally long states the first one found is kept. If no state is longer than 0, the
        // earlier choice stays.
        if (length > longest) {
            longest = length;
            longestAnimator = animator;
        }
    }
    return longest;
}

void AnimatorPlayer::setSpeed(float speed) {
    for (Animator* animator : animators()) {
        animator->Speed = speed;
    }
}

void AnimatorPlayer::Play() {
    setSpeed(1);
    PlayStateChanged.Raise(true);
}

void AnimatorPlayer::Pause() {
    setSpeed(PausedSpeed);
    PlayStateChanged.Raise(false);
}

bool AnimatorPlayer::hasEnded() const {
    if (!longestAnimator) {
        return false;
    }
    const AnimatorStateInfo state = longestAnimator->CurrentStateInfo(0);
    // The normalized time counts whole runs: 1.2 means ended for a state that plays once, but the
    // second round for a looping one.
    return state.normalizedTime > 1 && !state.loop;
}

bool AnimatorPlayer::IsPlaying() const {
    // The exact comparison works because Play sets precisely 1 and Pause a different constant.
    return longestAnimator && !hasEnded() && longestAnimator->Speed == 1;
}

bool AnimatorPlayer::TogglePlay() {
    const bool wasPlaying = IsPlaying();
    if (wasPlaying) {
        Pause();
    } else {
        // Speed alone would not bring an ended state back, so it is rewound first.
        if (hasEnded()) {
            seekToNormalized(0);
        }
        Play();
    }
    setViewPlayState(!wasPlaying);
    return !wasPlaying;
}

void AnimatorPlayer::seekToNormalized(float normalizedTime) {
    // Stops short of 1, where the progress would wrap round to 0.
    float t = normalizedTime >= 1 ? 0.99f : normalizedTime;
    // Also catches the NaN of a seek on content whose length is 0.
    if (!(t > 0)) {
        t = 0.01f;
    }
    for (Animator* animator : animators()) {
        const AnimatorStateInfo state = animator->CurrentStateInfo(0);
        // Animators share the fraction, not the second: 0.5 puts a 10 s state at 5 s and a 4 s
        // state at 2 s.
        animator->Play(state.fullPathHash, 0, t);
    }
}

void AnimatorPlayer::SeekTo(float time) {
    const float length = GetLength();
    if (length <= 0) {
        return;
    }
    seekToNormalized(time / length);
}

float AnimatorPlayer::GetCurrentProgress() const {
    if (!longestAnimator) {
        return 0;
    }
    const float t = longestAnimator->CurrentStateInfo(0).normalizedTime;
    // Drops the finished rounds, so 2.25 gives 0.25.
    return t - std::floor(t);
}

float AnimatorPlayer::GetCurrentTime() const {
    return GetLength() * GetCurrentProgress();
}

void AnimatorPlayer::OnPointerDown() {
    Pause();
    setViewPlayState(false);
}

void AnimatorPlayer::setViewPlayState(bool state) {
    if (auto* view = GetComponent<IView>()) {
        view->PlayState = state;
    }
}

void AnimatorPlayer::OnUpdate(float) {
    if (!longestAnimator) {
        return;
    }
    const AnimatorStateInfo state = longestAnimator->CurrentStateInfo(0);
    // loopPaused remembers that the end was reported, so each crossing of 1 raises one event
    // rather than one per frame.
    if (loopPaused && state.normalizedTime < 1) {
        loopPaused = false;
        PlayStateChanged.Raise(true);
    } else if (!loopPaused && state.normalizedTime > 1 && !state.loop) {
        loopPaused = true;
        PlayStateChanged.Raise(false);
    }
}

} // namespace Korvel
