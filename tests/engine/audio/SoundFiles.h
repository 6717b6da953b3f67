/*
 * Makes sine tones and encodes them in memory, and measures the pitch of decoded samples to check
 * them. EncodeTone takes its samples from ToneSamples, sends them frame by frame through an FFmpeg
 * encoder, and lets the muxer write the packets into a growing string. MeasureFrequency works the
 * other way, from samples back to hertz. A missing or refusing encoder is reported by an
 * exception.
 */
#pragma once

// Test sounds made with FFmpeg's own encoders: a sine tone as WAV, MP3 or Ogg Vorbis bytes.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvel::testing {

// Tests fill this by position and often give just the first fields, as in {"mp3"}, so the order of
// the fields matters.
struct SoundSpec {
    const char* container = "wav"; // "wav", "mp3" or "ogg"
    int rate = 44100;
    int channels = 1;
    float seconds = 0.5f;
    float frequency = 440;
    float amplitude = 0.5f;
};

/// Interleaved float samples of the tone.
inline std::vector<float> ToneSamples(const SoundSpec& spec) {
    // Frames count one sample per channel and are rounded down: 0.5 s at 22050 Hz gives 11025.
    const int frames = static_cast<int>(spec.seconds * spec.rate);
    std::vector<float> samples(static_cast<std::size_t>(frames) * spec.channels);
    for (int i = 0; i < frames; ++i) {
        const float value = spec.amplitude * std::sin(2 * 3.14159265f * spec.frequency * i / spec.rate);
        for (int c = 0; c < spec.channels; ++c) {
            samples[static_cast<std::size_t>(i) * spec.channels + c] = value;
        }
    }
    return samples;
}

/// The tone encoded in the container's usual codec, as the bytes of a file.
inline std::string EncodeTone(const SoundSpec& spec) {
    // Acts as a seekable file in memory. Muxers may go back to fill in sizes in the header, so
    // writes happen at a position and are not simply appended.
    struct Sink {
        std::string bytes;
        std::int64_t position = 0;
        static int Write(void* opaque, std::uint8_t* data, int size) { // FFmpeg 5 passes no const
            auto& self = *static_cast<Sink*>(opaque);
            // Growing just when a write passes the end keeps the bytes behind a rewritten header.
            if (self.position + size > static_cast<std::int64_t>(self.bytes.size())) {
                self.bytes.resize(static_cast<std::size_t>(self.position + size));
            }
            std::memcpy(self.bytes.data() + self.position, data, static_cast<std::size_t>(size));
            self.position += size;
            return size;
        }
        static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
            auto& self = *static_cast<Sink*>(opaque);
            // FFmpeg asks for the size this way, and the position must not move.
            if (whence & AVSEEK_SIZE) {
                return static_cast<std::int64_t>(self.bytes.size());
            }
            self.position = (whence & ~AVSEEK_FORCE) == SEEK_CUR ? self.position + offset
                            : (whence & ~AVSEEK_FORCE) == SEEK_END
                                ? static_cast<std::int64_t>(self.bytes.size()) + offset
                                : offset;
            return self.position;
        }
    } sink;
    const std::string container = spec.container;
    const char* codecName = container == "mp3"   ? "libmp3lame"
                            : container == "ogg" ? "libvorbis"
                                                 : "pcm_s16le";
    const AVCodec* codec = avcodec_find_encoder_by_name(codecName);
    // The MP3 and Vorbis encoders are external libraries that an FFmpeg build may lack, so the
    // message names the one missing.
    if (!codec) {
        throw std::runtime_error(std::string("no encoder ") + codecName);
    }
    AVFormatContext* format = nullptr;
    avformat_alloc_output_context2(&format, nullptr, spec.container, nullptr);
    // Allocated with av_malloc because the I/O context takes the buffer over and may replace it.
    // That is also why it is freed through format->pb at the end and not through this pointer.
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(65536));
    format->pb = avio_alloc_context(buffer, 65536, 1, &sink, nullptr, &Sink::Write, &Sink::Seek);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->sample_rate = spec.rate;
    av_channel_layout_default(&encoder->ch_layout, spec.channels);
    encoder->sample_fmt = container == "wav" ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
    encoder->bit_rate = 64000;
    encoder->time_base = {1, spec.rate};
    // Has to be set before the encoder is opened, since the codec headers are produced then.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) {
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (avcodec_open2(encoder, codec, nullptr) < 0) {
        throw std::runtime_error("encoder refused");
    }
    // Copied after opening, so the stream also gets the headers the encoder made.
    avcodec_parameters_from_context(stream->codecpar, encoder);
    stream->time_base = encoder->time_base;
    if (avformat_write_header(format, nullptr) < 0) {
        throw std::runtime_error("no header");
    }
    const std::vector<float> samples = ToneSamples(spec);
    const int total = static_cast<int>(samples.size() / spec.channels);
    // PCM has no fixed frame size and reports 0, so any chunk will do there.
    const int chunk = encoder->frame_size > 0 ? encoder->frame_size : 1024;
    AVPacket* packet = av_packet_alloc();
    const auto drain = [&] {
        // Stops when the encoder wants more input or has ended. One frame may yield no packet or
        // several.
        while (avcodec_receive_packet(encoder, packet) == 0) {
            // Writing the header may have changed the stream's time base, so timestamps are
            // converted from the encoder's.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    for (int start = 0; start < total; start += chunk) {
        AVFrame* frame = av_frame_alloc();
        // The last frame may be short: 22050 samples in chunks of 1152 leave 162.
        frame->nb_samples = std::min(chunk, total - start);
        frame->format = encoder->sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
        frame->sample_rate = spec.rate;
        av_frame_get_buffer(frame, 0);
        for (int i = 0; i < frame->nb_samples; ++i) {
            for (int c = 0; c < spec.channels; ++c) {
                const float value = samples[static_cast<std::size_t>(start + i) * spec.channels + c];
                // 16-bit samples are interleaved in one plane, while planar float has a plane for
                // each channel.
                if (encoder->sample_fmt == AV_SAMPLE_FMT_S16) {
                    reinterpret_cast<std::int16_t*>(frame->data[0])[i * spec.channels + c] =
                        static_cast<std::int16_t>(value * 32767);
                } else {
                    reinterpret_cast<float*>(frame->data[c])[i] = value;
                }
            }
        }
        // The encoder's time base is one sample, so the start index is the timestamp.
        frame->pts = start;
        avcodec_send_frame(encoder, frame);
        av_frame_free(&frame);
        drain();
    }
    // A null frame tells the encoder to finish. The drain after it collects the packets still held
    // back, which would otherwise be missing from the end of the sound.
    avcodec_send_frame(encoder, nullptr);
    drain();
    // May seek back to complete the header, so the sink and the I/O context must still be alive.
    av_write_trailer(format);
    av_packet_free(&packet);
    avcodec_free_context(&encoder);
    av_freep(&format->pb->buffer);
    avio_context_free(&format->pb);
    avformat_free_context(format);
    return sink.bytes;
}

/// The frequency of a clean tone, from its rising zero crossings.
inline float MeasureFrequency(const std::vector<float>& interleaved, int channels, int rate) {
    int crossings = 0;
    int first = -1, last = -1;
    for (std::size_t i = 1; i < interleaved.size() / channels; ++i) {
        const float a = interleaved[(i - 1) * channels], b = interleaved[i * channels];
        // Looks at the first channel. Requiring a negative sample before a non-negative one counts
        // a zero sample once.
        if (a < 0 && b >= 0) {
            if (first < 0) {
                first = static_cast<int>(i);
            } else {
                ++crossings;
            }
            last = static_cast<int>(i);
        }
    }
    // The first crossing just opens the span, and each later one closes a period. Crossings at
    // 100, 200 and 300 are two periods in 200 frames, 441 Hz at a rate of 44100. Fewer than two
    // crossings give 0.
    return crossings > 0 ? static_cast<float>(crossings) * rate / static_cast<float>(last - first) : 0;
}

} // namespace korvel::testing
