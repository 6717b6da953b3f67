#include "host/camera/PictureSource.h"

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace korvel {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// Decodes a video file on a worker at its own frame rate, from the start again at its end.
class VideoFile final : public PictureSource {
public:
    ~VideoFile() override {
        stopping = true;
        if (worker.joinable()) {
            worker.join();
        }
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    static Result<std::unique_ptr<PictureSource>> Open(const std::filesystem::path& file) {
        auto video = std::make_unique<VideoFile>();
        video->name = file.string();
        // Local files only, through the demuxers that read one file: no playlists.
        if (int error = avformat_open_input(&video->format, file.c_str(), nullptr, nullptr); error < 0) {
            return Failure{fmt::format("{}: not a video ({})", video->name, AvError(error))};
        }
        const char* demuxer = video->format->iformat->name;
        if (std::string_view(demuxer).find("hls") != std::string_view::npos ||
            std::string_view(demuxer).find("concat") != std::string_view::npos) {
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
        video->codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(video->codec, video->format->streams[video->stream]->codecpar);
        if (avcodec_open2(video->codec, decoder, nullptr) < 0) {
            return Failure{fmt::format("{}: the video cannot be decoded", video->name)};
        }
        const AVRational rate =
            av_guess_frame_rate(video->format, video->format->streams[video->stream], nullptr);
        video->frameSeconds = rate.num > 0 ? static_cast<double>(rate.den) / rate.num : 1.0 / 30;
        video->packet = av_packet_alloc();
        video->frame = av_frame_alloc();
        video->worker = std::thread([raw = video.get()] { raw->Run(); });
        return std::unique_ptr<PictureSource>(std::move(video));
    }

    std::shared_ptr<const CameraPicture> Latest() override {
        std::lock_guard lock(mutex);
        return latest;
    }
    std::string Problem() override {
        std::lock_guard lock(mutex);
        return problem;
    }

private:
    void Run() {
        std::uint64_t id = 0;
        auto next = std::chrono::steady_clock::now();
        while (!stopping) {
            const int read = av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
                avcodec_flush_buffers(codec);
                continue;
            }
            if (read < 0) {
                std::lock_guard lock(mutex);
                problem = fmt::format("{}: {}", name, AvError(read));
                return;
            }
            if (packet->stream_index == stream && avcodec_send_packet(codec, packet) >= 0) {
                while (!stopping && avcodec_receive_frame(codec, frame) >= 0) {
                    Publish(++id);
                    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(frameSeconds));
                    std::this_thread::sleep_until(next);
                }
            }
            av_packet_unref(packet);
        }
    }

    void Publish(std::uint64_t id) {
        auto picture = std::make_shared<CameraPicture>();
        picture->id = id;
        picture->width = frame->width;
        picture->height = frame->height;
        picture->rgba.resize(static_cast<std::size_t>(frame->width) * frame->height * 4);
        scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                      static_cast<AVPixelFormat>(frame->format), frame->width, frame->height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        std::uint8_t* planes[1] = {picture->rgba.data()};
        const int strides[1] = {frame->width * 4};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        GuessIntrinsics(*picture);
        std::lock_guard lock(mutex);
        latest = std::move(picture);
    }

    std::string name;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double frameSeconds = 1.0 / 30;
    std::thread worker;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::shared_ptr<const CameraPicture> latest;
    std::string problem;
};

} // namespace

Result<std::unique_ptr<PictureSource>> OpenVideoFile(const std::filesystem::path& file) {
    return VideoFile::Open(file);
}

} // namespace korvel
