#pragma once

#include "base/Event.h"

namespace Korvel {

/// The one playback contract of the content players (video, audio, animated models): the seek bar,
/// the play button and the full-screen behaviours control playback through it without knowing
/// the kind of media. Times are seconds from the start. Main thread only.
class IMediaPlayer {
public:
    virtual ~IMediaPlayer() = default;

    /// True when playback starts, false when it stops (raised by Play and Pause, and by the
    /// players at the moments their own classes name).
    korvel::Event<bool> PlayStateChanged;

    virtual void Play() = 0;
    /// Stops playback, keeping the position.
    virtual void Pause() = 0;
    /// Pauses when playing, plays otherwise; writes the new state (true = playing) to the
    /// PlayState of the view on the same object and returns it.
    virtual bool TogglePlay() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SeekTo(float time) = 0;
    /// 0 when nothing is loaded.
    virtual float GetLength() const = 0;
    virtual float GetCurrentTime() const = 0;
    /// 0..1 of the length.
    virtual float GetCurrentProgress() const = 0;
    /// The user drags the seek bar to `time` seconds (not a fraction).
    virtual void OnDrag(float time) = 0;
    virtual void OnPointerDown() = 0;
    /// After the seek bar's SeekTo.
    virtual void OnPointerUp() = 0;
};

} // namespace Korvel
