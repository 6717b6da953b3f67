#pragma once

#include "base/Event.h"
#include "engine/audio/AudioMixer.h"
#include "engine/video/VideoFrame.h"

#include <filesystem>
#include <memory>
#include <string>

namespace korvel {

class VideoDecoder;

/// Plays a local video file: decoding runs on a worker, and each Update (main thread, once a frame)
/// hands the picture that is due to the frame sink. The picture follows the sound's clock while
/// the video has sound, and the frame clock otherwise; it waits (buffers) when the decoder falls
/// behind. Events are raised from Update. Dies before its engine (it plays through the engine's
/// mixer).
class VideoPlayback {
public:
    VideoPlayback();
    ~VideoPlayback();
    VideoPlayback(const VideoPlayback&) = delete;
    VideoPlayback& operator=(const VideoPlayback&) = delete;

    /// Starts opening `file`, closing what was open; Prepared or Failed follow from an Update.
    void Open(const std::filesystem::path& file);
    void Close();

    /// Starts or resumes; after the end (without looping) starts over.
    void Play();
    void Pause();
    /// Pauses and goes back to the start.
    void Stop();
    /// Moves to `seconds`; the first picture there is shown as soon as it is decoded, playing or not.
    void Seek(double seconds);
    void SetLoop(bool loop);
    bool IsLooping() const { return loop; }
    /// 0..1 and above for gain.
    void SetVolume(float volume);
    float Volume() const { return volume; }
    void SetFrameSink(VideoFrameSink sink) { frameSink = std::move(sink); }

    /// Advances by `seconds` of real time (used while the video has no sound), shows the picture
    /// that is due and raises what happened.
    void Update(double seconds);

    /// Opened, with a first picture decoded.
    bool IsPrepared() const { return prepared; }
    bool IsPlaying() const { return playing; }
    bool HasFailed() const { return failed; }
    const std::string& Error() const { return error; }
    /// Seconds into the video (wrapped while looping).
    double Time() const;
    /// Seconds; 0 until prepared.
    double Length() const;
    int Width() const;
    int Height() const;
    bool HasSound() const;
    /// Pictures handed to the sink so far.
    std::uint64_t FramesShown() const { return framesShown; }
    /// Opening, or waiting for the first picture after a seek.
    bool Pending() const;
    /// How many playbacks of the running engine are pending (for tools that wait for loading).
    static std::size_t PendingCount();
    /// Blocks up to `seconds` until the decoder is full or done; for tests and tools.
    bool WaitUntilBuffered(double seconds);

    Event<> Prepared;
    /// The first picture went to the sink.
    Event<> FirstFrameReady;
    /// The end was reached; while looping, at each pass of the end.
    Event<> EndReached;
    Event<const std::string&> Failed;

private:
    void Present(bool immediately);

    std::unique_ptr<VideoDecoder> decoder;
    StreamId stream = StreamId::None;
    VideoFrameSink frameSink;
    std::string error;
    /// Cleared when the playback dies, so that Update notices a listener or sink that destroyed it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    double clock = 0;
    double shownTime = 0;
    double length = 0;
    double frameInterval = 1.0 / 30;
    std::uint64_t loopsPassed = 0;
    std::uint64_t framesShown = 0;
    float volume = 1;
    bool loop = false;
    bool prepared = false;
    bool failed = false;
    bool playing = false;
    bool ended = false;
    bool awaitingPicture = true;
    bool firstFrameShown = false;
};

} // namespace korvel
