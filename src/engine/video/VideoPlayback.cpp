/*
 * Drives one video from a decoder to a frame sink and the audio mixer. Open only creates the
 * decoder; Update then polls it until it is ready or has failed, and from there moves the clock,
 * presents the due picture and detects the end. Play, Pause and Seek mostly set state that the
 * next Update acts on. Listeners and the sink may close or destroy the playback, so Update checks
 * its copy of the alive flag and the decoder after calling them.
 */
#include "engine/video/VideoPlayback.h"

#include "base/Statics.h"
#include "engine/video/VideoDecoder.h"

#include <cmath>

namespace korvel {
namespace {

struct LivePlaybacks {
    std::vector<const VideoPlayback*> all;
};

} // namespace

VideoPlayback::VideoPlayback() {
    Static<LivePlaybacks>().all.push_back(this);
}

VideoPlayback::~VideoPlayback() {
    *alive = false;
    Close();
    auto& all = Static<LivePlaybacks>().all;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::size_t VideoPlayback::PendingCount() {
    const auto& all = Static<LivePlaybacks>().all;
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [](const VideoPlayback* each) { return each->Pending(); }));
}

void VideoPlayback::Open(const std::filesystem::path& file) {
    Close();
    decoder = std::make_unique<VideoDecoder>(file, loop);
}

void VideoPlayback::Close() {
    // The stream was made from the decoder's Sound(), so it leaves the mixer before the decoder is
    // reset.
    if (stream != StreamId::None) {
        AudioMixer::Current().RemoveStream(stream);
        stream = StreamId::None;
    }
    decoder.reset();
    prepared = failed = playing = ended = firstFrameShown = false;
    // Lets the next file show its first picture even while paused.
    awaitingPicture = true;
    clock = shownTime = length = 0;
    loopsPassed = framesShown = 0;
    error.clear();
}

void VideoPlayback::Play() {
    if (!decoder || failed) {
        return;
    }
    // Seek clears ended, so the end can be reached and raised again.
    if (ended) {
        Seek(0);
    }
    // Before the file is ready there is no stream yet; Update reads this flag when it adds one.
    playing = true;
    if (stream != StreamId::None) {
        AudioMixer::Current().SetStreamPaused(stream, false);
    }
}

void VideoPlayback::Pause() {
    playing = false;
    if (stream != StreamId::None) {
        AudioMixer::Current().SetStreamPaused(stream, true);
    }
}

void VideoPlayback::Stop() {
    Pause();
    Seek(0);
}

void VideoPlayback::Seek(double seconds) {
    if (!decoder || failed) {
        return;
    }
    seconds = std::max(0.0, seconds);
    // Until the file is prepared length is 0, and only the lower bound applies.
    if (length > 0) {
        seconds = std::min(seconds, length);
    }
    decoder->Seek(seconds);
    clock = seconds;
    loopsPassed = 0;
    ended = false;
    awaitingPicture = true;
}

void VideoPlayback::SetLoop(bool value) {
    loop = value;
    if (decoder) {
        decoder->SetLoop(value);
    }
}

void VideoPlayback::SetVolume(float value) {
    volume = std::max(value, 0.0f);
    if (stream != StreamId::None) {
        AudioMixer::Current().SetStreamVolume(stream, volume);
    }
}

double VideoPlayback::Time() const {
    if (loop && length > 0) {
        // The clock keeps growing across loops: with a length of 10, a clock of 23.5 reads as 3.5.
        return std::fmod(clock, length);
    }
    return length > 0 ? std::min(clock, length) : clock;
}

double VideoPlayback::Length() const {
    return length;
}

int VideoPlayback::Width() const {
    VideoDecoder::Info info;
    // GetState is called just to fill info; the comma operator then yields the field.
    return decoder && prepared ? (decoder->GetState(&info, nullptr), info.width) : 0;
}

int VideoPlayback::Height() const {
    VideoDecoder::Info info;
    return decoder && prepared ? (decoder->GetState(&info, nullptr), info.height) : 0;
}

bool VideoPlayback::HasSound() const {
    VideoDecoder::Info info;
    return decoder && prepared && (decoder->GetState(&info, nullptr), info.hasSound);
}

bool VideoPlayback::Pending() const {
    return decoder && !failed && (!prepared || awaitingPicture);
}

bool VideoPlayback::WaitUntilBuffered(double seconds) {
    return decoder && decoder->WaitUntilBuffered(seconds);
}

void VideoPlayback::Present(bool immediately) {
    std::unique_ptr<VideoDecoder::Picture> latest;
    double front = 0;
    // Takes every due picture and keeps the newest. At clock 0.100 with pictures at 0.033, 0.067,
    // 0.100 and 0.133, the first two are recycled, the third is shown and the last stays queued.
    // With immediately set, one picture is taken even if it lies ahead of the clock.
    while (decoder->FrontTime(front) && (front <= clock + 1e-6 || (immediately && !latest))) {
        if (latest) {
            decoder->Recycle(std::move(latest));
        }
        latest = decoder->TakeFront();
    }
    if (!latest) {
        return;
    }
    // Cleared before the sink runs, so a Seek made by the sink can set it again.
    awaitingPicture = false;
    shownTime = latest->time;
    ++framesShown;
    if (frameSink) {
        const VideoFrame frame{latest->width, latest->height, latest->stride, latest->pixels.data(),
                               loop && length > 0 ? std::fmod(latest->time, length) : latest->time};
        // The copy keeps the flag readable after the playback itself is gone.
        const std::shared_ptr<bool> guard = alive;
        frameSink(frame);
        if (!*guard || !decoder) {
            return;
        }
    }
    decoder->Recycle(std::move(latest));
}

void VideoPlayback::Update(double seconds) {
    if (!decoder || failed) {
        return;
    }
    const std::shared_ptr<bool> guard = alive;
    if (!prepared) {
        VideoDecoder::Info info;
        const VideoDecoder::State state = decoder->GetState(&info, &error);
        if (state == VideoDecoder::State::Failed) {
            failed = true;
            playing = false;
            Failed.Raise(error);
            return;
        }
        if (state != VideoDecoder::State::Ready) {
            return;
        }
        prepared = true;
        length = info.duration;
        // An unknown rate keeps the current interval; 25 pictures a second give 0.04.
        frameInterval = info.frameRate > 0 ? 1 / info.frameRate : frameInterval;
        if (info.hasSound) {
            AudioMixer& mixer = AudioMixer::Current();
            stream = mixer.AddStream(decoder->Sound(), volume);
            // Applies a Play or Pause that came before the stream existed.
            mixer.SetStreamPaused(stream, !playing);
        }
        Prepared.Raise();
        if (!*guard || !decoder) {
            return;
        }
    }
    // Once the sound has drained, the frame clock takes over for the pictures that remain.
    const bool withSound = stream != StreamId::None && !decoder->Sound()->Drained();
    // The clock stands still after a seek until a picture has been shown.
    if (playing && !awaitingPicture) {
        if (withSound) {
            clock = decoder->Sound()->Clock();
        } else {
            double front = 0;
            // The frame clock waits while the decoder catches up.
            if (decoder->FrontTime(front) || decoder->AtEnd()) {
                // AtEnd lets time run on with an empty queue, so the last picture gets its full
                // interval.
                clock += seconds;
            }
        }
    }
    const bool first = !firstFrameShown;
    Present(awaitingPicture);
    if (!*guard || !decoder) {
        return; // the sink let the playback go
    }
    // Close resets firstFrameShown but Seek does not, so the event comes once per opened file.
    if (first && framesShown > 0) {
        firstFrameShown = true;
        FirstFrameReady.Raise();
        if (!*guard || !decoder) {
            return;
        }
    }
    if (!playing) {
        return;
    }
    if (loop && length > 0) {
        // One event for each end passed, even several in one Update: with length 10, loopsPassed 1
        // and clock 31, it is raised for 20 and for 30.
        while (clock >= static_cast<double>(loopsPassed + 1) * length) {
            ++loopsPassed;
            EndReached.Raise();
            if (!*guard || !decoder) {
                return;
            }
        }
        return;
    }
    double front = 0;
    const double end =
        std::max(shownTime + frameInterval, length > 0 ? std::min(length, shownTime + frameInterval) : 0.0);
    // Decoding must be over, the queue empty, the sound drained or absent, and the last picture
    // shown for its interval: at 0.04 a picture, one shown at 9.96 ends at 10.00.
    if (decoder->AtEnd() && !decoder->FrontTime(front) && !withSound && clock >= end - 1e-6) {
        playing = false;
        ended = true;
        clock = std::max(clock, length);
        if (stream != StreamId::None) {
            AudioMixer::Current().SetStreamPaused(stream, true);
        }
        // Raised last, with the state already settled, so a listener can call Play to start over
        // and nothing here is touched afterwards.
        EndReached.Raise();
    }
}

} // namespace korvel
