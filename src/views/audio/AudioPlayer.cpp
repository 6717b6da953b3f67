/*
 * Wraps one audio source as a media player with its own loop window and end detection. Init
 * supplies the source; pauseTime carries the position from Pause or SeekTo to the next Play.
 * OnUpdate watches the time each frame and either jumps back to the loop start or rewinds, pauses
 * and raises EndReached.
 */
#include "views/audio/AudioPlayer.h"

#include "contracts/IView.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace Korvel {

using namespace korvel;

void AudioPlayer::Init(std::shared_ptr<AudioClip> clip) {
    auto* found = GetComponent<AudioSource>();
    if (!found) {
        found = gameObject().AddComponent<AudioSource>();
    }
    found->PlayOnAwake = false;
    // The source could only repeat the whole clip; OnUpdate handles the window instead.
    found->Loop = false;
    found->Clip = std::move(clip);
    source = found;
}

void AudioPlayer::SetLoopParameters(bool isLoop, float start, float end) {
    loop = isLoop;
    loopStart = start;
    loopEnd = end;
}

void AudioPlayer::Play() {
    if (!source) {
        return;
    }
    source->Play();
    source->SetTime(pauseTime);
    PlayStateChanged.Raise(true);
}

void AudioPlayer::Pause() {
    if (!source) {
        return;
    }
    pauseTime = source->Time();
    source->Pause();
    PlayStateChanged.Raise(false);
}

bool AudioPlayer::TogglePlay() {
    if (!source) {
        return false;
    }
    const bool wasPlaying = source->IsPlaying();
    wasPlaying ? Pause() : Play();
    if (auto* view = GetComponent<IView>()) {
        // Play and Pause tell listeners but leave the view alone, so the view's state is written
        // here.
        view->PlayState = !wasPlaying;
    }
    return !wasPlaying;
}

bool AudioPlayer::IsPlaying() const {
    return source && source->IsPlaying();
}

void AudioPlayer::SeekTo(float time) {
    if (!source || !source->Clip) {
        return;
    }
    if (time > GetLength()) {
        // For a 10 s clip a seek to 12 lands on 9.9.
        time = GetLength() - 0.1f;
    }
    source->SetTime(time);
    // Must be stored before Play, which jumps to pauseTime.
    pauseTime = time;
    if (!source->IsPlaying()) {
        Play();
    }
}

float AudioPlayer::GetLength() const {
    return source && source->Clip ? source->Clip->Length() : 0;
}

float AudioPlayer::GetCurrentTime() const {
    return source ? source->Time() : 0;
}

float AudioPlayer::GetCurrentProgress() const {
    const float length = GetLength();
    // An empty clip has no progress rather than a NaN.
    return length > 0 ? GetCurrentTime() / length : 0;
}

void AudioPlayer::OnUpdate(float) {
    if (!source) {
        return;
    }
    if (loop) {
        // With a window of 2 to 5 s, a frame that finds the time at 5.01 goes back to 2.
        if (source->Time() >= loopEnd) {
            source->SetTime(loopStart);
            // A clip that played out has stopped by itself; the restart raises no play state.
            if (!source->IsPlaying()) {
                source->Play();
                source->SetTime(loopStart);
            }
        }
        return;
    }
    // A clip shorter than 0.1 s counts as ended only once it has played.
    const bool started = source->IsPlaying() || source->Time() > 0;
    if (source->Clip && started && source->Time() >= source->Clip->Length() - 0.1f) {
        // SeekTo starts a source that has stopped by itself, so Pause has to follow. Pause also
        // stores the rewound time, and the next Play begins at the start. A 30 s clip gets here
        // from 29.9 s on.
        SeekTo(0);
        Pause();
        EndReached.Raise();
    }
}

} // namespace Korvel
