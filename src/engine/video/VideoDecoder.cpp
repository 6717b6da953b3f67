/*
 * Decodes a video file on a worker thread into a short queue of RGBA pictures and a bounded buffer
 * of stereo sound, which the main thread and the mixer empty at their own pace. The worker repeats
 * small steps (decode a picture, decode sound, read a packet, handle the end) and naps when none
 * of them got anything done. State shared with the main thread sits behind the decoder's mutex;
 * the sound buffer has its own lock, which may be taken while the decoder's is held, not the
 * reverse. Seek raises a serial number, and pictures or sound decoded under an older one are
 * discarded on arrival.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/audio/MediaInput.h"

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <cmath>

namespace korvel {

namespace {
/// Bytes past a converted picture that swscale may write.
constexpr std::size_t SwscaleSlack = 256;
} // namespace

// Sound buffer -------------------------------------------------------------------------------------

std::size_t VideoSoundBuffer::Read(float* out, std::size_t frames) {
    // Hands over what is there and returns that count without touching the rest of `out`. With 300
    // frames buffered and 1024 asked for, 600 floats are copied and 300 is returned.
    std::lock_guard lock(mutex);
    const std::size_t available = std::min(frames, samples.size() / AudioMixer::Channels);
    const std::size_t values = available * AudioMixer::Channels;
    std::copy_n(samples.begin(), values, out);
    samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(values));
    // Counts only frames really delivered, so the clock stands still while the buffer is empty.
    taken += available;
    return available;
}

// Serial, start and count change under one lock, so Clock cannot mix an old count with a new
// start, and a late Write for the previous serial finds itself outdated.
void VideoSoundBuffer::Restart(std::uint64_t newSerial, double seconds) {
    std::lock_guard lock(mutex);
    samples.clear();
    serial = newSerial;
    start = seconds;
    taken = 0;
    finished = false;
}

std::size_t VideoSoundBuffer::Write(std::uint64_t from, const float* interleaved, std::size_t frames) {
    std::lock_guard lock(mutex);
    // Reporting the whole amount as written lets the worker forget the stale samples; returning 0
    // would make it hold on to them and retry.
    if (from != serial) {
        return frames; // an old stretch: nobody wants it
    }
    // Counted in frames, not floats. The inner min keeps the unsigned subtraction from wrapping if
    // the buffer ever held more than Capacity.
    const std::size_t space = Capacity - std::min(Capacity, samples.size() / AudioMixer::Channels);
    const std::size_t count = std::min(space, frames);
    samples.insert(samples.end(), interleaved, interleaved + count * AudioMixer::Channels);
    return count;
}

std::size_t VideoSoundBuffer::Space() const {
    std::lock_guard lock(mutex);
    return Capacity - std::min(Capacity, samples.size() / AudioMixer::Channels);
}

// In frames; WaitUntilBuffered compares it with a tenth of the mixer's rate.
std::size_t VideoSoundBuffer::Buffered() const {
    std::lock_guard lock(mutex);
    return samples.size() / AudioMixer::Channels;
}

void VideoSoundBuffer::Finish(std::uint64_t from) {
    std::lock_guard lock(mutex);
    // A seek may have restarted the buffer since the worker reached the end of the old stretch;
    // its end must not be taken for the end of the new one.
    if (from == serial) {
        finished = true;
    }
}

// Derived from the count of frames taken, not from wall time: after Restart at 10 s, half of Rate
// frames taken gives 10.5.
double VideoSoundBuffer::Clock() const {
    std::lock_guard lock(mutex);
    return start + static_cast<double>(taken) / AudioMixer::Rate;
}

bool VideoSoundBuffer::Drained() const {
    std::lock_guard lock(mutex);
    // An empty buffer alone may just mean that the decoder is behind, so the end of the track must
    // have been marked as well.
    return finished && samples.empty();
}

// Worker -------------------------------------------------------------------------------------------

namespace {

/// Sound sent ahead in one go once the buffer has this much room.
constexpr std::size_t SoundChunk = 2048;
/// Packets held for one stream while the other catches up.
constexpr std::size_t PacketBytesLimit = 64u << 20;

// Codecs outside this list are refused even when the linked libavcodec could decode them. Open
// asks before a decoder is created.
bool AllowedVideoCodec(AVCodecID id) {
    switch (id) {
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_HEVC:
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_VP8:
    case AV_CODEC_ID_VP9:
    case AV_CODEC_ID_AV1:
    case AV_CODEC_ID_MJPEG:
        return true;
    default:
        return false;
    }
}

// A refusal here is not an error for the file: Open then plays the picture without sound.
bool AllowedSoundCodec(AVCodecID id) {
    switch (id) {
    case AV_CODEC_ID_AAC:
    case AV_CODEC_ID_MP3:
    case AV_CODEC_ID_OPUS:
    case AV_CODEC_ID_VORBIS:
    case AV_CODEC_ID_AC3:
    case AV_CODEC_ID_PCM_S16LE:
        return true;
    default:
        return false;
    }
}

// avcodec_free_context wants the address of a pointer so that it can null it; here that is the
// by-value parameter.
struct CodecDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
using CodecPointer = std::unique_ptr<AVCodecContext, CodecDeleter>;

// Returns null and fills `error` on failure; on success `error` is left as it was. The context
// frees itself on the early returns.
CodecPointer OpenDecoder(const AVStream& stream, bool threads, std::string& error) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) {
        error = fmt::format("no decoder for {}", avcodec_get_name(stream.codecpar->codec_id));
        return nullptr;
    }
    CodecPointer context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0) {
        error = "cannot set up the decoder";
        return nullptr;
    }
    // Tells the decoder the unit of the packets' timestamps, which it needs when it has to work
    // out times itself.
    context->pkt_timebase = stream.time_base;
    if (threads) {
        // hardware_concurrency may answer 0 when it does not know, which becomes 1; a 16-thread
        // machine gets 4. Threading must be chosen before avcodec_open2.
        context->thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
        context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    }
    if (const int opened = avcodec_open2(context.get(), codec, nullptr); opened < 0) {
        error = fmt::format("the decoder refused the stream ({})", MediaError(opened));
        return nullptr;
    }
    return context;
}

} // namespace

// The decoding state, used by the worker thread alone and therefore unlocked; only what is reached
// through `owner` needs a lock. The codec contexts are declared after `input`, so they are
// destroyed before it.
struct VideoDecoder::Worker {
    VideoDecoder& owner;
    std::unique_ptr<MediaInput> input;
    // Borrowed from `input`, which owns it.
    AVFormatContext* format = nullptr;
    int videoIndex = -1;
    int soundIndex = -1;
    CodecPointer video;
    CodecPointer sound;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = av_packet_alloc();
    // One frame serves both decoders in turn, so a step must finish with it before the other one
    // receives into it.
    AVFrame* frame = av_frame_alloc();
    std::deque<AVPacket*> videoPackets;
    std::deque<AVPacket*> soundPackets;
    // Bytes of compressed data waiting in both packet queues together.
    std::size_t packetBytes = 0;

    // The container's own start time in seconds, subtracted so that the file begins at 0 on the
    // time line.
    double zero = 0;
    double duration = 0;
    double frameInterval = 1.0 / 30;
    /// Where the current run of the file sits on the time line.
    double offset = 0;
    // End of the latest picture seen in this run. It stands in for a missing timestamp, and gives
    // the duration when the container states none.
    double runEnd = 0;
    // The worker's copy of the owner's serial, refreshed when it picks up a seek. Until then its
    // output carries the old number and is dropped.
    std::uint64_t serial = 1;
    // Pictures earlier than this are decoded, because later ones may depend on them, but not
    // shown.
    double skipBefore = 0;
    bool demuxEnded = false;
    bool videoFlushed = false, videoEnded = false;
    bool soundFlushed = false, soundEnded = false;
    // False until the first sound after a rewind has been lined up with the time line; from then
    // on samples simply follow one another.
    bool soundAnchored = false;
    // Time line position where the sound produced so far ends, including samples still pending.
    double soundWritten = 0;
    bool anyPicture = false;
    // A finished picture the full queue could not take yet; it is offered again before another is
    // decoded.
    std::unique_ptr<Picture> pendingPicture;
    std::vector<float> pendingSound;
    // Index in floats, not frames, of the first pending sample the buffer has not accepted.
    std::size_t pendingSoundAt = 0;
    std::vector<float> resampled;

    explicit Worker(VideoDecoder& owner) : owner(owner) {}

    ~Worker() {
        ClearPackets();
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scaler);
        swr_free(&resampler);
    }

    // The queues hold raw pointers they own, so the packets must be freed before the deques are
    // cleared.
    void ClearPackets() {
        for (auto* queue : {&videoPackets, &soundPackets}) {
            for (AVPacket* held : *queue) {
                av_packet_free(&held);
            }
            queue->clear();
        }
        packetBytes = 0;
    }

    // The decoded frame's time in seconds on the stream's clock, or `fallback` when it has none.
    double FrameTime(int streamIndex, double fallback) const {
        const std::int64_t pts =
            frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
        return pts != AV_NOPTS_VALUE ? TimeOf(pts, format->streams[streamIndex]->time_base) : fallback;
    }

    // For example, a pts of 90000 in units of 1/90000 is 1 s; with a container start of 0.5 and a
    // second run at offset 10 it lands at 10.5.
    double TimeOf(std::int64_t pts, AVRational base) const {
        return offset + static_cast<double>(pts) * av_q2d(base) - zero;
    }

    // Runs on the worker thread. A missing, unsupported or broken picture stream fails the file,
    // while trouble with the sound merely leaves it silent.
    Status Open(const std::filesystem::path& file) {
        auto opened = MediaInput::OpenFile(file, MediaInput::VideoFormats);
        if (!opened) {
            return Failure{opened.Error()};
        }
        input = std::move(*opened);
        format = input->Context();
        const std::string name = input->Name();
        videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (videoIndex < 0) {
            return Failure{fmt::format("{}: holds no picture", name)};
        }
        const AVStream& videoStream = *format->streams[videoIndex];
        if (!AllowedVideoCodec(videoStream.codecpar->codec_id)) {
            return Failure{fmt::format("{}: pictures encoded as {} are not supported", name,
                                       avcodec_get_name(videoStream.codecpar->codec_id))};
        }
        std::string why;
        video = OpenDecoder(videoStream, true, why);
        if (!video) {
            return Failure{fmt::format("{}: {}", name, why)};
        }
        // Bounds the picture buffers: 8192x8192 in RGBA already takes 268435456 bytes.
        if (video->width <= 0 || video->height <= 0 || video->width > 8192 || video->height > 8192) {
            return Failure{
                fmt::format("{}: implausible picture size {}x{}", name, video->width, video->height)};
        }
        // Passing the picture stream asks for a sound track that belongs with it where the
        // container groups its streams.
        soundIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
        if (soundIndex >= 0 && AllowedSoundCodec(format->streams[soundIndex]->codecpar->codec_id)) {
            sound = OpenDecoder(*format->streams[soundIndex], false, why);
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (sound && (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, AudioMixer::Rate,
                                              &sound->ch_layout, sound->sample_fmt, sound->sample_rate, 0,
                                              nullptr) < 0 ||
                          swr_init(resampler) < 0)) {
                // Without a working resampler the decoded sound cannot be brought to the mixer's
                // format, so the track is given up altogether.
                sound.reset();
            }
        }
        if (!sound) {
            soundIndex = -1; // a track we cannot play: the picture plays on alone
        }
        // The container counts in AV_TIME_BASE units, millionths of a second: a start_time of
        // 1400000 gives 1.4.
        zero =
            format->start_time != AV_NOPTS_VALUE ? static_cast<double>(format->start_time) / AV_TIME_BASE : 0;
        // Falls back from the container's length to the stream's. If neither is known it stays 0,
        // and StepEnd measures it after the first complete run.
        if (format->duration > 0) {
            duration = static_cast<double>(format->duration) / AV_TIME_BASE;
        } else if (videoStream.duration > 0) {
            duration = static_cast<double>(videoStream.duration) * av_q2d(videoStream.time_base);
        }
        const AVRational rate = av_guess_frame_rate(format, const_cast<AVStream*>(&videoStream), nullptr);
        // An unknown rate keeps the default of 1/30 s. A rate of 25/1 is inverted to 1/25, so a
        // picture lasts 0.04 s.
        if (rate.num > 0 && rate.den > 0) {
            frameInterval = av_q2d(av_inv_q(rate));
        }
        // Published in one go under the lock. The state stays Opening until PushPicture has queued
        // a first picture, so Ready means that there is something to show.
        std::lock_guard lock(owner.mutex);
        owner.info.width = video->width;
        owner.info.height = video->height;
        owner.info.duration = duration;
        owner.info.frameRate = 1 / frameInterval;
        owner.info.hasSound = soundIndex >= 0;
        return {};
    }

    /// Back to the file's start (looping, offset set) or to a seek target (offset 0).
    void Rewind(double target, bool seek) {
        // The reverse of TimeOf. A seek to 12 s with a container start of 0.5 asks for 12.5 s in
        // the file; a loop passes its new offset as the target, which leaves just the container
        // start.
        const double fileTime = target - offset + zero;
        // The nearest key frame at or before the target; decoding skips on from there.
        const auto stamp = static_cast<std::int64_t>(fileTime * AV_TIME_BASE);
        avformat_seek_file(format, -1, INT64_MIN, stamp, stamp, 0);
        // Drops frames of the old position and also ends the draining state entered at the end of
        // the file, after which a decoder accepts no packets until flushed.
        avcodec_flush_buffers(video.get());
        if (sound) {
            avcodec_flush_buffers(sound.get());
            // Initialising again discards the samples the resampler still holds from the old
            // position.
            swr_init(resampler);
        }
        ClearPackets();
        demuxEnded = videoFlushed = videoEnded = soundFlushed = soundEnded = false;
        soundAnchored = false;
        if (seek) {
            soundWritten = target;
        } // a loop carries on from where the last run's sound ended, cutting or padding to meet it
        skipBefore = target;
        runEnd = target;
        pendingSound.clear();
        pendingSoundAt = 0;
        // Recycle locks the owner's mutex, which is not recursive, so callers of Rewind must have
        // released it.
        if (pendingPicture) {
            owner.Recycle(std::move(pendingPicture));
        }
    }

    bool QueueHasRoom() {
        std::lock_guard lock(owner.mutex);
        return owner.queue.size() < QueueLength;
    }

    // Returns false when the queue is full, in which case the picture stays pending; true means it
    // was queued or discarded.
    bool PushPicture() {
        std::lock_guard lock(owner.mutex);
        // Checked under the same lock in which Seek raises the serial, so an outdated picture
        // cannot slip into the queue after Seek has emptied it.
        if (pendingPicture->serial != owner.serial) {
            owner.pool.push_back(std::move(pendingPicture));
            return true;
        }
        if (owner.queue.size() >= QueueLength) {
            return false;
        }
        owner.queue.push_back(std::move(pendingPicture));
        if (owner.state == State::Opening) {
            owner.state = State::Ready;
        }
        owner.changed.notify_all();
        return true;
    }

    // A reused picture brings its old pixel allocation and old field values, so StepVideo sets all
    // of its fields again.
    std::unique_ptr<Picture> FreshPicture() {
        std::lock_guard lock(owner.mutex);
        if (owner.pool.empty()) {
            return std::make_unique<Picture>();
        }
        auto picture = std::move(owner.pool.back());
        owner.pool.pop_back();
        return picture;
    }

    // Feeds a decoder one packet, or the end-of-stream mark once the file is read out. False means
    // nothing was sent: either frames must be taken out first or there is no packet yet.
    bool SendNext(AVCodecContext* codec, std::deque<AVPacket*>& packets, bool& flushed) {
        if (!packets.empty()) {
            AVPacket* next = packets.front();
            const int sent = avcodec_send_packet(codec, next);
            // The packet was not consumed and stays at the front, to be sent again later.
            if (sent == AVERROR(EAGAIN)) {
                return false; // frames to take first
            }
            // Damaged packets are skipped; the decoder recovers at the next key frame.
            packetBytes -= std::min<std::size_t>(packetBytes, static_cast<std::size_t>(next->size));
            packets.pop_front();
            av_packet_free(&next);
            return true;
        }
        if (demuxEnded && !flushed) {
            // A null packet makes the decoder give out the frames it is holding back, after which
            // it reports AVERROR_EOF. `flushed` keeps this to once per run.
            avcodec_send_packet(codec, nullptr);
            flushed = true;
            return true;
        }
        return false;
    }

    /// One step of picture decoding; false when it can do nothing now.
    bool StepVideo() {
        if (videoEnded) {
            return false;
        }
        if (pendingPicture) {
            return PushPicture();
        }
        // Decoding stops here when nobody takes pictures, which limits the uncompressed pictures
        // waiting to four queued and one pending.
        if (!QueueHasRoom()) {
            return false;
        }
        const int received = avcodec_receive_frame(video.get(), frame);
        if (received == AVERROR(EAGAIN)) {
            return SendNext(video.get(), videoPackets, videoFlushed);
        }
        if (received == AVERROR_EOF) {
            videoEnded = true;
            return true;
        }
        if (received < 0) {
            return true;
        }
        const double time = FrameTime(videoIndex, runEnd);
        // Done before the skip test, so pictures without a timestamp still advance in time on the
        // way to a seek target.
        runEnd = std::max(runEnd, time + frameInterval);
        // Half a picture of tolerance absorbs rounding in timestamps: at 30 per second and a
        // target of 2 s the limit is about 1.983, so a picture at 1.99 is kept and one at 1.967 is
        // dropped.
        if (time < skipBefore - frameInterval / 2) {
            av_frame_unref(frame);
            return true; // before the seek target
        }
        auto picture = FreshPicture();
        picture->width = frame->width;
        picture->height = frame->height;
        picture->stride = frame->width * 4;
        // swscale's vector code writes whole blocks of pixels: a width that is not a multiple of
        // 16 (a 540-wide screen recording) runs past the last row, so the buffer has room for it.
        picture->pixels.resize(static_cast<std::size_t>(picture->stride) * frame->height + SwscaleSlack);
        picture->time = time;
        picture->serial = serial; // the stretch it was decoded for; a newer seek drops it
        // The size stays the same and just the pixel format changes. The context is reused until a
        // frame arrives with another size or format.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                      static_cast<AVPixelFormat>(frame->format), frame->width, frame->height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler) {
            std::uint8_t* planes[1] = {picture->pixels.data()};
            const int strides[1] = {picture->stride};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        }
        av_frame_unref(frame);
        anyPicture = true;
        pendingPicture = std::move(picture);
        // The result does not matter here: a picture the queue refuses stays in pendingPicture for
        // the next step.
        PushPicture();
        return true;
    }

    // Moves what fits into the buffer and answers whether nothing is left over. Samples of an
    // outdated serial count as written, so they vanish here.
    bool FlushPendingSound() {
        if (pendingSoundAt >= pendingSound.size()) {
            return true;
        }
        const std::size_t frames = (pendingSound.size() - pendingSoundAt) / AudioMixer::Channels;
        const std::size_t written = owner.sound->Write(serial, pendingSound.data() + pendingSoundAt, frames);
        pendingSoundAt += written * AudioMixer::Channels;
        if (written > 0) {
            // Write has already released the buffer's lock. Taking the owner's mutex before
            // notifying means WaitUntilBuffered cannot miss the change between its check and its
            // sleep.
            std::lock_guard lock(owner.mutex);
            owner.changed.notify_all();
        }
        return pendingSoundAt >= pendingSound.size();
    }

    bool StepSound() {
        if (soundIndex < 0 || soundEnded) {
            return false;
        }
        // Leftovers go first to keep the samples in order, and a new frame is decoded only when
        // there is worthwhile room for it.
        if (!FlushPendingSound() || owner.sound->Space() < SoundChunk) {
            return false;
        }
        const int received = avcodec_receive_frame(sound.get(), frame);
        if (received == AVERROR(EAGAIN)) {
            return SendNext(sound.get(), soundPackets, soundFlushed);
        }
        if (received == AVERROR_EOF) {
            soundEnded = true;
            return true;
        }
        if (received < 0) {
            return true;
        }
        const double time = FrameTime(soundIndex, soundWritten);
        // An upper bound that includes samples held inside the resampler; swr_convert then tells
        // how many really came out.
        const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
        resampled.resize(static_cast<std::size_t>(std::max(capacity, 0)) * AudioMixer::Channels);
        auto* out = reinterpret_cast<std::uint8_t*>(resampled.data());
        const int converted = std::max(0, swr_convert(resampler, &out, capacity,
                                                      const_cast<const std::uint8_t**>(frame->extended_data),
                                                      frame->nb_samples));
        av_frame_unref(frame);
        std::size_t first = 0;
        pendingSound.clear();
        pendingSoundAt = 0;
        if (!soundAnchored) {
            // Line the sound up with the time line: drop what comes before the target (a seek lands
            // on an earlier key frame), pad a late start.
            const double end = time + static_cast<double>(converted) / AudioMixer::Rate;
            // The whole frame lies before the wanted position, as happens after landing on an
            // earlier key frame, so the next one is tried.
            if (end <= soundWritten) {
                return true;
            }
            soundAnchored = true;
            if (time > soundWritten) {
                // Sound starting 0.25 s late gets a quarter of Rate silent frames. At most one
                // second of silence is inserted.
                const auto gap =
                    static_cast<std::size_t>(std::min(time - soundWritten, 1.0) * AudioMixer::Rate);
                pendingSound.assign(gap * AudioMixer::Channels, 0.0f);
            } else {
                // With sound wanted from 5.0 s and a frame starting at 4.99, a hundredth of Rate
                // frames is cut off its front.
                first = std::min(static_cast<std::size_t>((soundWritten - time) * AudioMixer::Rate),
                                 static_cast<std::size_t>(converted));
            }
        }
        // The samples are interleaved stereo, so frame positions are doubled: cutting 480 frames
        // skips 960 floats.
        pendingSound.insert(pendingSound.end(), resampled.begin() + static_cast<std::ptrdiff_t>(first * 2),
                            resampled.begin() + static_cast<std::ptrdiff_t>(converted) * 2);
        // Advances by the samples produced, padding included, so the next loop run can join on
        // without a gap or an overlap.
        soundWritten += static_cast<double>(pendingSound.size() / AudioMixer::Channels) / AudioMixer::Rate;
        FlushPendingSound();
        return true;
    }

    bool StepDemux() {
        if (demuxEnded) {
            return false;
        }
        // A stream asks for data only when its packet queue is empty and its output has room, so
        // the file is read no faster than it is played.
        const bool videoWants = !videoEnded && videoPackets.empty() && !pendingPicture && QueueHasRoom();
        const bool soundWants =
            soundIndex >= 0 && !soundEnded && soundPackets.empty() && owner.sound->Space() >= SoundChunk;
        // While one stream is starved, packets of the other pile up; the limit stops a badly
        // interleaved file from filling memory. It is tested before reading, so one packet may go
        // past it.
        if ((!videoWants && !soundWants) || packetBytes > PacketBytesLimit) {
            return false;
        }
        const int read = av_read_frame(format, packet);
        if (read < 0) {
            demuxEnded = true; // the end, or a damaged tail: what was read plays out
            return true;
        }
        std::deque<AVPacket*>* queue = packet->stream_index == videoIndex   ? &videoPackets
                                       : packet->stream_index == soundIndex ? &soundPackets
                                                                            : nullptr;
        if (queue) {
            AVPacket* held = av_packet_alloc();
            // Moves the data without copying and leaves `packet` blank for the next read.
            av_packet_move_ref(held, packet);
            packetBytes += static_cast<std::size_t>(std::max(held->size, 0));
            queue->push_back(held);
        } else {
            av_packet_unref(packet);
        }
        return true;
    }

    /// At the end of a run: loop, or mark the end. False when it should wait.
    bool StepEnd() {
        // The file must be read out, the decoders drained and the leftovers delivered; rewinding
        // sooner would cut off the end.
        if (!demuxEnded || !videoEnded || (soundIndex >= 0 && !soundEnded) || pendingPicture ||
            pendingSoundAt < pendingSound.size()) {
            return false;
        }
        std::unique_lock lock(owner.mutex);
        if (!anyPicture && owner.state == State::Opening) {
            owner.state = State::Failed;
            owner.error = fmt::format("{}: no picture could be decoded", input->Name());
            owner.changed.notify_all();
            return false;
        }
        // Measured from the pictures when the container gave no length, and stored for the worker
        // as well as for GetState.
        if (owner.info.duration <= 0) {
            owner.info.duration = duration = runEnd - offset;
        }
        if (owner.loop && duration > 0) {
            // Rewind may call Recycle, which takes this mutex itself.
            lock.unlock();
            // After the first run of a 10 s video the offset becomes 10, so the file's first
            // picture gets time 10 instead of 0.
            offset += duration;
            Rewind(offset, false);
            return true;
        }
        if (!owner.atEnd) {
            owner.atEnd = true;
            owner.sound->Finish(serial);
            owner.changed.notify_all();
        }
        return false;
    }

    void Run(const std::filesystem::path& file) {
        if (Status opened = Open(file); !opened) {
            std::lock_guard lock(owner.mutex);
            owner.state = State::Failed;
            owner.error = opened.Error();
            owner.changed.notify_all();
            return;
        }
        while (true) {
            {
                std::unique_lock lock(owner.mutex);
                if (owner.quit) {
                    return;
                }
                if (owner.seekPending) {
                    owner.seekPending = false;
                    serial = owner.serial;
                    const double target = owner.seekTarget;
                    // Released because Rewind may lock it again through Recycle. Several seeks
                    // made before this point collapse into one, with the latest target and serial.
                    lock.unlock();
                    offset = 0;
                    Rewind(target, true);
                }
            }
            bool worked = StepVideo();
            // The step stands left of the || so that it runs even when an earlier one already
            // worked; the other way round it would be skipped.
            worked = StepSound() || worked;
            worked = StepDemux() || worked;
            worked = StepEnd() || worked;
            if (!worked) {
                std::unique_lock lock(owner.mutex);
                if (owner.state == State::Failed) {
                    // Nothing can be decoded any more, so the thread sleeps until the destructor
                    // sets quit.
                    owner.changed.wait(lock, [&] { return owner.quit; });
                    return;
                }
                // The mixer drains the sound without telling: look again soon.
                owner.changed.wait_for(lock, std::chrono::milliseconds(4),
                                       [&] { return owner.quit || owner.seekPending; });
            }
        }
    }
};

// Main-thread side ---------------------------------------------------------------------------------

VideoDecoder::VideoDecoder(std::filesystem::path file, bool loop) : loop(loop), file(std::move(file)) {
    // Must come before the thread starts: the buffer begins with serial 0 while the worker writes
    // with 1, so its sound would be thrown away.
    sound->Restart(serial, 0);
    thread = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        // The flag is set under the lock so that the worker cannot check it, miss the change and
        // then go to sleep.
        std::lock_guard lock(mutex);
        quit = true;
        changed.notify_all();
    }
    thread.join();
}

void VideoDecoder::Run() {
    Worker worker(*this);
    worker.Run(file);
}

// Both outputs may be null, and all values come from the same moment because they are read under
// one lock.
VideoDecoder::State VideoDecoder::GetState(Info* infoOut, std::string* errorOut) const {
    std::lock_guard lock(mutex);
    if (infoOut) {
        *infoOut = info;
    }
    if (errorOut) {
        *errorOut = error;
    }
    return state;
}

// Also clears pictures of an older stretch from the front, moving them to the pool for reuse.
bool VideoDecoder::FrontTime(double& time) {
    std::lock_guard lock(mutex);
    while (!queue.empty() && queue.front()->serial != serial) {
        pool.push_back(std::move(queue.front()));
        queue.pop_front();
    }
    if (queue.empty()) {
        return false;
    }
    time = queue.front()->time;
    return true;
}

// The caller owns the picture from here on. Handing it back through Recycle saves a new pixel
// allocation for a later one.
std::unique_ptr<VideoDecoder::Picture> VideoDecoder::TakeFront() {
    std::lock_guard lock(mutex);
    if (queue.empty()) {
        return nullptr;
    }
    auto picture = std::move(queue.front());
    queue.pop_front();
    changed.notify_all();
    return picture;
}

void VideoDecoder::Recycle(std::unique_ptr<Picture> picture) {
    if (!picture) {
        return;
    }
    std::lock_guard lock(mutex);
    // Room for the queue's four pictures and two more; beyond that the returned picture is simply
    // freed.
    if (pool.size() < QueueLength + 2) {
        pool.push_back(std::move(picture));
    }
}

bool VideoDecoder::AtEnd() const {
    std::lock_guard lock(mutex);
    return atEnd;
}

std::uint64_t VideoDecoder::Serial() const {
    std::lock_guard lock(mutex);
    return serial;
}

// Returns at once; the worker does the actual seeking at the top of its next round. Negative times
// become 0.
void VideoDecoder::Seek(double seconds) {
    std::lock_guard lock(mutex);
    ++serial;
    seekTarget = std::max(0.0, seconds);
    seekPending = true;
    atEnd = false;
    for (auto& picture : queue) {
        pool.push_back(std::move(picture));
    }
    queue.clear();
    // Done under the decoder's lock, so pictures and sound switch to the new serial together.
    sound->Restart(serial, seekTarget);
    changed.notify_all();
}

void VideoDecoder::SetLoop(bool value) {
    std::lock_guard lock(mutex);
    loop = value;
    changed.notify_all();
}

// Returns false on a timeout. True can also mean that decoding failed, so callers tell the cases
// apart with GetState.
bool VideoDecoder::WaitUntilBuffered(double seconds) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        if (state == State::Failed || atEnd) {
            return true;
        }
        // A picture and a tenth of a second of sound ahead; near the end of a loop's run that means
        // waiting for the next run.
        const bool soundAhead = !info.hasSound || sound->Buffered() >= AudioMixer::Rate / 10;
        return state == State::Ready && !queue.empty() && soundAhead && !seekPending;
    });
}

} // namespace korvel
