/*
 * Records RGBA pictures and float sound into an MP4 file on a background thread. Create sets up
 * the encoders and writes the header before that thread starts; AddFrame and AddSound then copy
 * their input into one job queue, which Run works through in order. The mutex guards the queue and
 * the flags, while converting and encoding happen outside it. The first failure is kept, turns
 * later input away and is what Finish reports after joining the thread and closing the file.
 */
#include "engine/video/VideoEncoder.h"

#include "engine/audio/MediaInput.h"

#include <algorithm>
#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstring>

namespace korvel {
namespace {

/// Pictures waiting for the encoder before new ones are dropped.
constexpr std::size_t QueuedFramesLimit = 8;

} // namespace

/// The FFmpeg side, used by the encoding thread only (and by Create before it starts).
struct VideoEncoder::Encoder {
    // Owns the streams below; they are freed together with it.
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    // Holds one encoder frame of sound and is refilled for each one sent.
    AVFrame* samples = nullptr;
    AVAudioFifo* fifo = nullptr;
    AVPacket* packet = av_packet_alloc();
    // Sound samples per channel encoded so far, which is also the next frame's timestamp.
    std::int64_t soundWritten = 0;
    bool headerWritten = false;
    std::string file;

    ~Encoder() {
        // `headerWritten` is set once the output file is open, so setups that failed earlier have
        // nothing to close.
        if (format && headerWritten && !(format->oformat->flags & AVFMT_NOFILE)) {
            avio_closep(&format->pb);
        }
        avformat_free_context(format);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        sws_freeContext(scaler);
        av_frame_free(&picture);
        av_frame_free(&samples);
        if (fifo) {
            av_audio_fifo_free(fifo);
        }
        av_packet_free(&packet);
    }

    // Writes out the packets the encoder has ready. Wanting more input and being fully flushed are
    // both normal ends.
    Status Drain(AVCodecContext* codec, AVStream* stream) {
        while (true) {
            const int received = avcodec_receive_packet(codec, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return {};
            }
            if (received < 0) {
                return Failure{fmt::format("{}: encoding failed ({})", file, MediaError(received))};
            }
            if (packet->duration == 0 && codec->codec_type == AVMEDIA_TYPE_VIDEO) {
                // The encoder leaves it unset: without it the file's edit list ends at the last
                // picture's start, and players drop that picture.
                packet->duration = 1;
            }
            // Muxers may replace a stream's time base when the header is written. Picture 15 at 30
            // per second is 0.5 s, which in units of 1/15360 becomes 7680. The duration set above
            // is in the encoder's units, so it has to precede this.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves it blank, so it can be received into again
            // without an unref.
            if (const int written = av_interleaved_write_frame(format, packet); written < 0) {
                return Failure{fmt::format("{}: cannot be written ({})", file, MediaError(written))};
            }
        }
    }

    // A null frame starts the flush. Draining after each frame leaves room in the encoder, so the
    // next send is not turned away for undelivered output.
    Status Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        if (const int sent = avcodec_send_frame(codec, frame); sent < 0 && sent != AVERROR_EOF) {
            return Failure{fmt::format("{}: encoding failed ({})", file, MediaError(sent))};
        }
        return Drain(codec, stream);
    }

    Status AddPicture(const Job& job) {
        // The encoder may still refer to the previous picture's buffer; writing into it directly
        // would alter a picture not yet encoded.
        if (av_frame_make_writable(picture) < 0) {
            return Failure{fmt::format("{}: out of memory", file)};
        }
        // Pictures of another size are stretched to the video's fixed size, so a window may be
        // resized while recording.
        scaler =
            sws_getCachedContext(scaler, job.width, job.height, AV_PIX_FMT_RGBA, video->width, video->height,
                                 AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) {
            return Failure{fmt::format("{}: cannot convert {}x{} pictures", file, job.width, job.height)};
        }
        const std::uint8_t* planes[1] = {job.rgba.data()};
        const int strides[1] = {job.stride};
        sws_scale(scaler, planes, strides, 0, job.height, picture->data, picture->linesize);
        // Counted in units of 1/frameRate. Slots may be skipped, in which case the previous
        // picture just stays longer.
        picture->pts = job.slot;
        return Encode(video, videoStream, picture);
    }

    /// Encodes whole frames of queued sound; with `last`, the remainder too.
    Status EncodeSound(bool last) {
        // Encoders want frames of a fixed size. With 1024 wanted and 2500 samples queued, two
        // frames go out and 452 samples wait for more sound or for `last`.
        const int size = sound->frame_size > 0 ? sound->frame_size : 1024;
        while (av_audio_fifo_size(fifo) >= size || (last && av_audio_fifo_size(fifo) > 0)) {
            const int count = std::min(size, av_audio_fifo_size(fifo));
            if (av_frame_make_writable(samples) < 0) {
                return Failure{fmt::format("{}: out of memory", file)};
            }
            // Only the final frame can be shorter, so the buffer allocated for a full one is large
            // enough.
            samples->nb_samples = count;
            av_audio_fifo_read(fifo, reinterpret_cast<void**>(samples->data), count);
            samples->pts = soundWritten;
            soundWritten += count;
            if (Status encoded = Encode(sound, soundStream, samples); !encoded) {
                return encoded;
            }
        }
        return {};
    }

    Status AddSound(const std::vector<float>& interleaved) {
        const int channels = sound->ch_layout.nb_channels;
        const int count = static_cast<int>(interleaved.size() / channels);
        std::vector<std::vector<float>> planar(static_cast<std::size_t>(channels), std::vector<float>(count));
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // The encoder takes one array per channel: L0 R0 L1 R1 becomes L0 L1 and R0 R1.
                planar[c][i] = interleaved[static_cast<std::size_t>(i) * channels + c];
            }
        }
        // Create allows one or two channels, so two entries suffice; for mono the second merely
        // repeats the first.
        void* planes[2] = {planar[0].data(), planar[channels > 1 ? 1 : 0].data()};
        if (av_audio_fifo_write(fifo, planes, count) < count) {
            return Failure{fmt::format("{}: out of memory", file)};
        }
        return EncodeSound(false);
    }

    // Sound and picture encoders are flushed before the trailer, which completes the file's index.
    // Later stages run even after an earlier one failed, and the first error is the one returned.
    Status Finish() {
        Status status;
        if (sound) {
            status = EncodeSound(true);
            if (status) {
                status = Encode(sound, soundStream, nullptr);
            }
        }
        if (Status flushed = Encode(video, videoStream, nullptr); status && !flushed) {
            status = flushed;
        }
        if (const int trailer = av_write_trailer(format); status && trailer < 0) {
            status = Failure{fmt::format("{}: cannot be finished ({})", file, MediaError(trailer))};
        }
        return status;
    }
};

Result<std::unique_ptr<VideoEncoder>> VideoEncoder::Create(const std::filesystem::path& file,
                                                           VideoEncoderSettings settings) {
    QuietMediaLog();
    const std::string name = file.string();
    // YUV 4:2:0 stores colour at half the width and height, so both must be even: 541 becomes 540.
    settings.width &= ~1;
    settings.height &= ~1;
    if (settings.width < 16 || settings.height < 16 || settings.width > 8192 || settings.height > 8192) {
        return Failure{
            fmt::format("{}: cannot record {}x{} pictures", name, settings.width, settings.height)};
    }
    settings.frameRate = std::clamp(settings.frameRate, 1, 240);
    std::unique_ptr<VideoEncoder> result(new VideoEncoder);
    result->frameRate = settings.frameRate;
    result->waitWhenBusy = settings.waitWhenBusy;
    // Kept local until everything has succeeded, so an early return releases whatever was set up
    // so far.
    auto encoder = std::make_unique<Encoder>();
    encoder->file = name;
    if (avformat_alloc_output_context2(&encoder->format, nullptr, "mp4", name.c_str()) < 0) {
        return Failure{fmt::format("{}: cannot make an MP4", name)};
    }
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) {
        codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    }
    if (!codec) {
        return Failure{fmt::format("{}: no video encoder", name)};
    }
    result->codecName = codec->name;
    AVCodecContext* video = encoder->video = avcodec_alloc_context3(codec);
    video->width = settings.width;
    video->height = settings.height;
    video->time_base = {1, settings.frameRate};
    video->framerate = {settings.frameRate, 1};
    // A key frame at least every two seconds, which limits how far a player must decode after
    // seeking.
    video->gop_size = settings.frameRate * 2;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // Three bits per pixel per second by default, whatever the frame rate: 1920x1080 gives 6220800
    // bits per second.
    video->bit_rate = settings.bitRate > 0 ? settings.bitRate
                                           : static_cast<std::int64_t>(settings.width) * settings.height * 3;
    // MP4 keeps the codec's headers in the container rather than in the stream. The flag must be
    // set before the encoder is opened.
    video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (result->codecName == "libx264") {
        av_opt_set(video->priv_data, "preset", "veryfast", 0);
    }
    if (const int opened = avcodec_open2(video, codec, nullptr); opened < 0) {
        return Failure{fmt::format("{}: the video encoder refused ({})", name, MediaError(opened))};
    }
    encoder->videoStream = avformat_new_stream(encoder->format, nullptr);
    // Comes after opening, since that is when the encoder produces the headers copied here.
    avcodec_parameters_from_context(encoder->videoStream->codecpar, video);
    encoder->videoStream->time_base = video->time_base;
    encoder->picture = av_frame_alloc();
    encoder->picture->format = video->pix_fmt;
    encoder->picture->width = video->width;
    encoder->picture->height = video->height;
    if (av_frame_get_buffer(encoder->picture, 0) < 0) {
        return Failure{fmt::format("{}: out of memory", name)};
    }

    // A rate of 0 records without a sound track, and AddSound then returns false.
    if (settings.soundRate > 0) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac) {
            return Failure{fmt::format("{}: no sound encoder", name)};
        }
        AVCodecContext* sound = encoder->sound = avcodec_alloc_context3(aac);
        sound->sample_rate = std::clamp(settings.soundRate, 8000, 96000);
        av_channel_layout_default(&sound->ch_layout, std::clamp(settings.soundChannels, 1, 2));
        sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
        sound->bit_rate = 128000;
        sound->time_base = {1, sound->sample_rate};
        sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (const int opened = avcodec_open2(sound, aac, nullptr); opened < 0) {
            return Failure{fmt::format("{}: the sound encoder refused ({})", name, MediaError(opened))};
        }
        encoder->soundStream = avformat_new_stream(encoder->format, nullptr);
        avcodec_parameters_from_context(encoder->soundStream->codecpar, sound);
        encoder->soundStream->time_base = sound->time_base;
        encoder->samples = av_frame_alloc();
        encoder->samples->format = sound->sample_fmt;
        // The same fallback size as in EncodeSound, which fills this buffer. Format, count and
        // layout must be set before av_frame_get_buffer can size it.
        encoder->samples->nb_samples = sound->frame_size > 0 ? sound->frame_size : 1024;
        encoder->samples->sample_rate = sound->sample_rate;
        av_channel_layout_copy(&encoder->samples->ch_layout, &sound->ch_layout);
        encoder->fifo =
            av_audio_fifo_alloc(sound->sample_fmt, sound->ch_layout.nb_channels, sound->sample_rate);
        if (av_frame_get_buffer(encoder->samples, 0) < 0 || !encoder->fifo) {
            return Failure{fmt::format("{}: out of memory", name)};
        }
    }

    // Opened after the encoders have been accepted, so unusable settings do not overwrite an
    // existing file.
    if (const int opened = avio_open(&encoder->format->pb, name.c_str(), AVIO_FLAG_WRITE); opened < 0) {
        return Failure{fmt::format("{}: cannot be written ({})", name, MediaError(opened))};
    }
    AVDictionary* options = nullptr;
    // Has the index moved to the front when the trailer is written, so that playback can begin
    // before the whole file has arrived.
    av_dict_set(&options, "movflags", "+faststart", 0);
    const int header = avformat_write_header(encoder->format, &options);
    av_dict_free(&options);
    // Set before the result is looked at, so that a failed header still gets the open file closed.
    encoder->headerWritten = true;
    if (header < 0) {
        return Failure{fmt::format("{}: cannot be started ({})", name, MediaError(header))};
    }
    result->encoder = std::move(encoder);
    VideoEncoder* raw = result.get();
    // The object stays at its heap address when the unique_ptr is handed to the caller, so the
    // pointer remains valid; the destructor joins the thread first.
    result->thread = std::thread([raw] { raw->Run(); });
    return result;
}

VideoEncoder::~VideoEncoder() {
    // After Finish, or when Create gave up early, there is no thread left to stop. An error at
    // this point is lost, so callers who care call Finish themselves.
    if (thread.joinable()) {
        (void)Finish();
    }
}

bool VideoEncoder::AddFrame(const std::uint8_t* rgba, int width, int height, int stride, double seconds) {
    // A negative stride is allowed for pictures stored bottom-up, with `rgba` pointing at the top
    // row.
    if (!rgba || width <= 0 || height <= 0 || std::abs(stride) < width * 4) {
        return false;
    }
    std::unique_lock lock(mutex);
    if (finishing || !failure.empty()) {
        return false;
    }
    // The nearest picture position: at 30 per second, 0.10 s and 0.11 s both give slot 3, so the
    // second is skipped yet reported as accepted. Earlier times are skipped as well, which keeps
    // the timestamps rising.
    const auto slot = static_cast<std::int64_t>(std::llround(std::max(seconds, 0.0) * frameRate));
    if (slot <= lastSlot) {
        return true; // the slot is taken: a frame rate above the video's
    }
    // Queued sound does not count against the limit.
    const auto queuedFrames = [&] {
        return static_cast<std::size_t>(
            std::count_if(jobs.begin(), jobs.end(), [](const Job& job) { return !job.isSound; }));
    };
    if (waitWhenBusy) {
        // A failure must end the wait too, since the queue's consumer may then have nothing more
        // to take.
        changed.wait(lock, [&] { return queuedFrames() < QueuedFramesLimit || !failure.empty(); });
    }
    if (queuedFrames() >= QueuedFramesLimit || !failure.empty()) {
        ++dropped;
        return false;
    }
    lastSlot = slot;
    Job job;
    if (!spareBuffers.empty()) {
        job.rgba = std::move(spareBuffers.back());
        spareBuffers.pop_back();
    }
    // The job is still private to this call, so the large copy need not hold up the encoding
    // thread.
    lock.unlock();
    const int rowBytes = width * 4;
    job.rgba.resize(static_cast<std::size_t>(rowBytes) * height);
    for (int row = 0; row < height; ++row) {
        // Packs the rows tightly: at width 100 and stride 512, 400 bytes of each row are kept.
        std::memcpy(job.rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                    rgba + static_cast<std::ptrdiff_t>(row) * stride, static_cast<std::size_t>(rowBytes));
    }
    job.width = width;
    job.height = height;
    job.stride = rowBytes;
    job.slot = slot;
    lock.lock();
    jobs.push_back(std::move(job));
    changed.notify_all();
    return true;
}

bool VideoEncoder::AddSound(std::span<const float> interleaved) {
    std::lock_guard lock(mutex);
    // `finishing` is tested first because Finish destroys the encoder; after that `encoder->sound`
    // must not be reached.
    if (finishing || !failure.empty() || !encoder->sound) {
        return false;
    }
    Job job;
    job.isSound = true;
    job.sound.assign(interleaved.begin(), interleaved.end());
    jobs.push_back(std::move(job));
    changed.notify_all();
    return true;
}

// Counts pictures refused because the queue was full or a failure ended the wait; those skipped
// for a taken slot are not included.
std::uint64_t VideoEncoder::DroppedFrames() const {
    std::lock_guard lock(mutex);
    return dropped;
}

void VideoEncoder::Run() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !jobs.empty() || finishing; });
            // Reached only when finishing with nothing queued, so jobs added before Finish are
            // still encoded.
            if (jobs.empty()) {
                break;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        Status status = job.isSound ? encoder->AddSound(job.sound) : encoder->AddPicture(job);
        // Held to the end of the round, so a waiter woken by the next line also sees a failure
        // recorded below it.
        std::lock_guard lock(mutex);
        changed.notify_all(); // room for a waiting AddFrame
        if (!job.isSound && spareBuffers.size() < 4) {
            spareBuffers.push_back(std::move(job.rgba));
        }
        // The remaining jobs are useless after a failure. The thread stays until Finish is called,
        // while new input is turned away.
        if (!status && failure.empty()) {
            failure = status.Error();
            jobs.clear();
        }
    }
    Status status = encoder->Finish();
    std::lock_guard lock(mutex);
    if (!status && failure.empty()) {
        failure = status.Error();
    }
    finished = true;
}

// Blocks until the queued jobs are encoded. A second call finds no thread to join and returns the
// same outcome.
Status VideoEncoder::Finish() {
    {
        std::lock_guard lock(mutex);
        finishing = true;
        changed.notify_all();
    }
    if (thread.joinable()) {
        thread.join();
    }
    // Closes the output file, which must wait until the thread that uses the encoder has ended.
    encoder.reset();
    std::lock_guard lock(mutex);
    if (!failure.empty()) {
        return Failure{failure};
    }
    return {};
}

} // namespace korvel
