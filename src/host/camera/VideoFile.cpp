/*
 * Opens a local video, decodes it on a worker thread and hands out the picture due at the caller's
 * clock time. Open sets up the demuxer and decoder and starts the thread last. Run then reads
 * packets and passes each decoded frame through Publish, which converts it to RGBA, turns it
 * upright and queues it with its playback time. Latest takes due pictures off that queue, and the
 * room this makes lets the worker go on. One mutex and one condition variable serve both
 * directions, while the FFmpeg objects belong to the worker until the destructor has joined it.
 */
#include "host/camera/PictureSource.h"

#include "host/camera/Upright.h"

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libswscale/swscale.h>
}

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace korvel {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// Decoded pictures kept ahead of the one shown.
constexpr std::size_t Ahead = 4;
/// How long an exact source waits for the decoder before it shows what it has.
constexpr auto LongestWait = std::chrono::seconds(2);

/// A video file played in a loop by the app's clock: a worker decodes a few pictures ahead, each
/// with its time in the playback (which runs on across loops), and Latest shows the last one due.
class VideoFile final : public PictureSource {
public:
    VideoFile() = default;
    // The worker thread holds this object's address, so it can be neither copied nor moved.
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;
    ~VideoFile() override {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // The worker may be asleep in Publish with a full queue; without this wake-up the join
        // below would never return.
        changed.notify_all();
        if (worker.joinable()) {
            worker.join();
        }
        // Freed only after the join, since Run uses all of these without the lock. When Open fails
        // early some are still null, which these functions accept.
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // On each early return the half-built object is destroyed and frees whatever was opened so
    // far; no thread is running yet at that point.
    static Result<std::unique_ptr<PictureSource>> Open(const std::filesystem::path& file, bool exact) {
        auto video = std::make_unique<VideoFile>();
        video->name = file.string();
        video->exact = exact;
        if (int error = avformat_open_input(&video->format, file.c_str(), nullptr, nullptr); error < 0) {
            return Failure{fmt::format("{}: not a video ({})", video->name, AvError(error))};
        }
        // A camera source is one local file: no playlists that lead to others.
        const std::string_view demuxer = video->format->iformat->name;
        // A substring search, because FFmpeg may give a demuxer's name as a comma-separated list.
        if (demuxer.find("hls") != std::string_view::npos ||
            demuxer.find("concat") != std::string_view::npos) {
            return Failure{fmt::format("{}: playlists are not camera sources", video->name)};
        }
        if (avformat_find_stream_info(video->format, nullptr) < 0) {
            return Failure{fmt::format("{}: the video's streams cannot be read", video->name)};
        }
        const AVCodec* decoder = nullptr;
        video->stream = av_find_best_stream(video->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (video->stream < 0 || !decoder) {
            return Failure{fmt::format("{}: has no video stream that can be decoded", video->name)};
        }
        AVStream* stream = video->format->streams[video->stream];
        video->codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(video->codec, stream->codecpar);
        if (avcodec_open2(video->codec, decoder, nullptr) < 0) {
            return Failure{fmt::format("{}: the video cannot be decoded", video->name)};
        }
        const AVRational rate = av_guess_frame_rate(video->format, stream, nullptr);
        // The inverse of the rate: 30000/1001 frames a second gives about 0.0334 s. An unknown
        // rate counts as 30 a second.
        video->frameSeconds = rate.num > 0 ? static_cast<double>(rate.den) / rate.num : 1.0 / 30;
        video->timeBase = av_q2d(stream->time_base);
        // Subtracted from each timestamp so that playback begins near 0. With a time base of
        // 1/90000 and a start of 9000, stamp 12600 becomes 0.04 s.
        video->startTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        // A phone's video is stored as the sensor saw it, with a note of how to turn it.
        if (const auto* matrix = reinterpret_cast<const std::int32_t*>(
                av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr))) {
            const double anticlockwise = av_display_rotation_get(matrix);
            // A matrix that holds no usable rotation yields NaN, which must not reach the
            // rounding.
            if (std::isfinite(anticlockwise)) {
                // FFmpeg's angle is anticlockwise, hence the sign: -90 becomes 1 quarter turn
                // clockwise, 90 becomes -1.
                video->orientation = TurnedClockwise(static_cast<int>(std::lround(-anticlockwise / 90)));
            }
        }
        video->packet = av_packet_alloc();
        video->frame = av_frame_alloc();
        // Started last: the worker reads the fields set above without the lock. The raw pointer
        // stays valid because the destructor joins.
        video->worker = std::thread([raw = video.get()] { raw->Run(); });
        return std::unique_ptr<PictureSource>(std::move(video));
    }

    // The first call fixes time zero, whatever clock `seconds` comes from. The result is null
    // while no picture has been due yet, and a clock that steps back keeps the picture already
    // shown.
    std::shared_ptr<const CameraPicture> Latest(double seconds) override {
        std::unique_lock lock(mutex);
        if (!started) {
            started = true;
            startedAt = seconds;
        }
        const double due = seconds - startedAt;
        // Set once for the whole call, so that several wake-ups together cannot outlast
        // LongestWait.
        const auto deadline = std::chrono::steady_clock::now() + LongestWait;
        while (true) {
            // Skips late pictures: with 0, 0.04 and 0.08 queued and 0.05 due, the first two are
            // popped and the second is shown. The small margin absorbs rounding when a picture is
            // due exactly now.
            while (!ahead.empty() && ahead.front().at <= due + 1e-6) {
                shown = std::move(ahead.front().picture);
                ahead.pop_front();
                changed.notify_all();
            }
            // The picture due is known once a later one is decoded (or the decoder has stopped).
            const bool settled = !ahead.empty() || finished;
            if (!exact || settled) {
                break;
            }
            // Waiting releases the mutex, which the worker needs to queue the next picture.
            if (changed.wait_until(lock, deadline) == std::cv_status::timeout) {
                break;
            }
        }
        return shown;
    }
    std::string Problem() override {
        std::lock_guard lock(mutex);
        return problem;
    }

private:
    struct Decoded {
        /// Seconds into the playback.
        double at = 0;
        std::shared_ptr<const CameraPicture> picture;
    };

    void Run() {
        std::uint64_t id = 0;
        // Each loop adds the length of the ones before it to the pictures' times.
        double loopStart = 0;
        double lastAt = -1;
        // Reset on each loop; a pass that yields no picture ends the worker instead of seeking and
        // reading forever.
        bool decodedThisLoop = false;
        while (!Stopping()) {
            const int read = av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                // Drain the decoder, then start again from the beginning.
                avcodec_send_packet(codec, nullptr);
                while (!Stopping() && avcodec_receive_frame(codec, frame) >= 0) {
                    lastAt = Publish(++id, loopStart);
                    decodedThisLoop = true;
                }
                if (!decodedThisLoop) {
                    Fail(fmt::format("{}: holds no picture that can be decoded", name));
                    return;
                }
                // The next loop begins one frame after the last picture: at 25 a second, a last
                // picture at 3.96 s puts the new start at 4.00 s.
                loopStart = lastAt + frameSeconds;
                decodedThisLoop = false;
                av_seek_frame(format, stream,
                              format->streams[stream]->start_time != AV_NOPTS_VALUE
                                  ? format->streams[stream]->start_time
                                  : 0,
                              AVSEEK_FLAG_BACKWARD);
                // After the drain the decoder accepts no more packets until it is flushed.
                avcodec_flush_buffers(codec);
                continue;
            }
            if (read < 0) {
                Fail(fmt::format("{}: {}", name, AvError(read)));
                return;
            }
            // Packets of other streams, such as sound, are passed over, and so is one the decoder
            // rejects: playback goes on with the next.
            if (packet->stream_index == stream && avcodec_send_packet(codec, packet) >= 0) {
                while (!Stopping() && avcodec_receive_frame(codec, frame) >= 0) {
                    lastAt = Publish(++id, loopStart);
                    decodedThisLoop = true;
                }
            }
            av_packet_unref(packet);
        }
    }

    bool Stopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    // Pictures already queued stay and are still shown when due; `finished` keeps an exact Latest
    // from waiting for more.
    void Fail(std::string why) {
        std::lock_guard lock(mutex);
        problem = std::move(why);
        finished = true;
        changed.notify_all();
    }

    /// Converts the decoded frame and queues it once there is room; returns its time.
    double Publish(std::uint64_t id, double loopStart) {
        Image image;
        image.width = frame->width;
        image.height = frame->height;
        image.pixels.resize(static_cast<std::size_t>(frame->width) * frame->height * 4);
        // Reuses the scaler while size and pixel format stay the same and replaces it when they
        // change in mid-stream.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                      static_cast<AVPixelFormat>(frame->format), frame->width, frame->height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        std::uint8_t* planes[1] = {image.pixels.data()};
        const int strides[1] = {frame->width * 4};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        if (orientation != 1) {
            image = Upright(image, orientation);
        }
        auto picture = std::make_shared<CameraPicture>();
        picture->id = id;
        // Taken from the image, not the frame, as a quarter turn swaps the sides: 1920 x 1080
        // becomes 1080 x 1920.
        picture->width = image.width;
        picture->height = image.height;
        picture->rgba = std::move(image.pixels);
        GuessIntrinsics(*picture);
        const std::int64_t stamp = frame->best_effort_timestamp;
        const double at =
            loopStart + (stamp != AV_NOPTS_VALUE ? (stamp - startTime) * timeBase : (id - 1) * frameSeconds);
        // Locked only now, so that the slow conversion above does not hold up Latest.
        std::unique_lock lock(mutex);
        // Holds the decoder back while Ahead pictures are waiting, which bounds memory; stopping
        // ends the wait even if the queue is full.
        changed.wait(lock, [&] { return stopping || ahead.size() < Ahead; });
        ahead.push_back({at, std::move(picture)});
        changed.notify_all();
        return at;
    }

    std::string name;
    bool exact = false;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double frameSeconds = 1.0 / 30;
    double timeBase = 0;
    std::int64_t startTime = 0;
    StoredOrientation orientation = 1;
    std::thread worker;

    // Guards the fields below it, which Latest, Problem, the destructor and the worker share.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Decoded> ahead;
    std::shared_ptr<const CameraPicture> shown;
    bool started = false;
    double startedAt = 0;
    bool stopping = false;
    bool finished = false;
    std::string problem;
};

} // namespace

Result<std::unique_ptr<PictureSource>> OpenVideoFile(const std::filesystem::path& file, bool exact) {
    return VideoFile::Open(file, exact);
}

} // namespace korvel
