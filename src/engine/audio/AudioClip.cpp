/*
 * Turns encoded sound bytes into interleaved float samples held in memory, using FFmpeg for the
 * container, the codec and the sample conversion. Decode checks the container signature and the
 * codec before a decoder is opened, then runs packets through the decoder and the converter into
 * one growing buffer, and hands that buffer to a new clip. Create and SetData build and edit clips
 * without FFmpeg. A finished buffer is replaced rather than modified, so whoever holds the old one
 * keeps reading unchanged samples.
 */
#include "engine/audio/AudioClip.h"

#include "base/Log.h"
#include "engine/audio/MediaInput.h"

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cstring>

namespace korvel {
namespace {

/// Sounds longer than this are refused rather than filling memory.
constexpr double LongestSound = 30 * 60;

// Decode asks this before it looks up a decoder, so a container holding another codec is refused
// even when the linked FFmpeg could decode it.
bool AllowedCodec(AVCodecID id) {
    switch (id) {
    case AV_CODEC_ID_MP3:
    case AV_CODEC_ID_MP2:
    case AV_CODEC_ID_VORBIS:
    case AV_CODEC_ID_OPUS:
    case AV_CODEC_ID_FLAC:
    case AV_CODEC_ID_PCM_S16LE:
    case AV_CODEC_ID_PCM_S24LE:
    case AV_CODEC_ID_PCM_S32LE:
    case AV_CODEC_ID_PCM_F32LE:
    case AV_CODEC_ID_PCM_F64LE:
    case AV_CODEC_ID_PCM_U8:
    case AV_CODEC_ID_PCM_ALAW:
    case AV_CODEC_ID_PCM_MULAW:
    case AV_CODEC_ID_ADPCM_MS:
    case AV_CODEC_ID_ADPCM_IMA_WAV:
        return true;
    default:
        return false;
    }
}

// The names are FFmpeg demuxer names, which select the container and not the codec: with OggVorbis
// as the hint, Opus or FLAC inside Ogg still passes, since AllowedCodec accepts them. Decode also
// prints these names in its mismatch message.
const char* FormatsFor(AudioEncoding hint) {
    switch (hint) {
    case AudioEncoding::Mpeg:
        return "mp3";
    case AudioEncoding::Wav:
        return "wav";
    case AudioEncoding::OggVorbis:
        return "ogg";
    case AudioEncoding::Any:
        break;
    }
    return MediaInput::SoundFormats;
}

/// The container its first bytes name plainly (RIFF/WAVE, Ogg), or Any. Forcing another
/// container's reader on such bytes only scans all of them for frames that are not there.
AudioEncoding SignedContainer(std::string_view bytes) {
    // Bytes 4 to 7 hold the RIFF chunk size, so they are skipped. The size check comes first
    // because substr(8, 4) throws when the view is shorter than 8 bytes.
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
        return AudioEncoding::Wav;
    }
    if (bytes.substr(0, 4) == "OggS") {
        return AudioEncoding::OggVorbis;
    }
    // MP3 has no case here, so MP3 bytes give Any and Decode leaves it to the demuxer to accept or
    // refuse them.
    return AudioEncoding::Any;
}

// FFmpeg's free functions take the address of the pointer and set it to null. The parameter is a
// local copy, so its address serves here and in the three deleters below.
struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct SwrDeleter {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

} // namespace

float AudioClip::Length() const {
    return samples->frequency > 0
               ? static_cast<float>(samples->Frames()) / static_cast<float>(samples->frequency)
               : 0;
}

// Out-of-range arguments are clamped, not refused: 6 channels become 2, 500 Hz becomes 1000 Hz,
// and a negative frame count gives an empty clip.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    auto data = std::make_shared<AudioSamples>();
    data->channels = std::clamp(channels, 1, 2);
    data->frequency = std::clamp(frequency, 1000, 192000);
    data->data.assign(static_cast<std::size_t>(std::max(frames, 0)) * data->channels, 0.0f);
    clip->samples = std::move(data);
    return clip;
}

bool AudioClip::SetData(std::span<const float> interleaved, int offsetFrames) {
    // Offsets count frames while the buffer counts floats: frame 100 of a stereo clip starts at
    // float 200. The clamp keeps a negative offset from wrapping to a huge unsigned number before
    // the next line refuses it.
    const std::size_t offset = static_cast<std::size_t>(std::max(offsetFrames, 0)) * samples->channels;
    if (offsetFrames < 0 || offset + interleaved.size() > samples->data.size()) {
        return false;
    }
    // The whole buffer is copied even for a small write, because voices may still be reading the
    // old one through their own pointer. Many small writes to a long clip are therefore costly;
    // one large write copies once.
    auto copy = std::make_shared<AudioSamples>(*samples);
    std::copy(interleaved.begin(), interleaved.end(),
              copy->data.begin() + static_cast<std::ptrdiff_t>(offset));
    samples = std::move(copy);
    return true;
}

// Copies the bytes into a shared string, which selects the other overload, so the caller's view
// need not outlive the call.
Result<std::shared_ptr<AudioClip>> AudioClip::Decode(std::string_view bytes, std::string_view source,
                                                     AudioEncoding hint) {
    return Decode(std::make_shared<const std::string>(bytes), source, hint);
}

Result<std::shared_ptr<AudioClip>> AudioClip::Decode(std::shared_ptr<const std::string> bytes,
                                                     std::string_view source, AudioEncoding hint) {
    // Only a clear contradiction fails here: a Mpeg hint on RIFF/WAVE bytes reports "a wav file,
    // not mp3". This must run before the bytes are moved into MediaInput below, as the pointer is
    // empty afterwards.
    if (const AudioEncoding container = SignedContainer(*bytes);
        hint != AudioEncoding::Any && container != AudioEncoding::Any && container != hint) {
        return Failure{fmt::format("{}: a {} file, not {}", source, FormatsFor(container), FormatsFor(hint))};
    }
    auto opened = MediaInput::OpenBytes(std::move(bytes), std::string(source), FormatsFor(hint));
    if (!opened) {
        return Failure{opened.Error()};
    }
    MediaInput& input = **opened;
    AVFormatContext* format = input.Context();
    // A file may carry several streams, such as cover art beside the sound; FFmpeg picks the audio
    // stream it rates best. The stream and its parameters belong to the input, which stays open
    // until this function returns.
    const int streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0) {
        return Failure{fmt::format("{}: holds no sound", source)};
    }
    const AVStream* stream = format->streams[streamIndex];
    const AVCodecParameters* parameters = stream->codecpar;
    if (!AllowedCodec(parameters->codec_id)) {
        return Failure{fmt::format("{}: sound encoded as {} is not supported", source,
                                   avcodec_get_name(parameters->codec_id))};
    }
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    // The context is allocated only for a codec that was found, so a single null check below
    // covers both a missing decoder and a failed allocation.
    std::unique_ptr<AVCodecContext, CodecContextDeleter> decoder(codec ? avcodec_alloc_context3(codec)
                                                                       : nullptr);
    if (!decoder || avcodec_parameters_to_context(decoder.get(), parameters) < 0) {
        return Failure{fmt::format("{}: no decoder for {}", source, avcodec_get_name(parameters->codec_id))};
    }
    if (const int status = avcodec_open2(decoder.get(), codec, nullptr); status < 0) {
        return Failure{fmt::format("{}: the decoder refused the sound ({})", source, MediaError(status))};
    }
    // These come from the opened decoder, not from the container's header. The bounds also keep
    // the size arithmetic below within a sensible range.
    const int rate = decoder->sample_rate;
    const int inChannels = decoder->ch_layout.nb_channels;
    if (rate < 1000 || rate > 384000 || inChannels < 1 || inChannels > 64) {
        return Failure{
            fmt::format("{}: implausible sound format ({} Hz, {} channels)", source, rate, inChannels)};
    }
    // Mono stays mono and anything wider is mixed down to stereo, so a 6-channel sound comes out
    // with 2.
    const int channels = inChannels == 1 ? 1 : 2;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    SwrContext* rawSwr = nullptr;
    // Input and output rates are the same, so this changes only the sample format (to packed
    // floats) and the channel layout. The mixer does the rate conversion during playback.
    if (swr_alloc_set_opts2(&rawSwr, &outLayout, AV_SAMPLE_FMT_FLT, rate, &decoder->ch_layout,
                            decoder->sample_fmt, rate, 0, nullptr) < 0 ||
        swr_init(rawSwr) < 0) {
        swr_free(&rawSwr);
        return Failure{fmt::format("{}: cannot convert its samples", source)};
    }
    std::unique_ptr<SwrContext, SwrDeleter> swr(rawSwr);
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());

    auto samples = std::make_shared<AudioSamples>();
    samples->channels = channels;
    samples->frequency = rate;
    // Counted in floats, not frames: 1800 s at 48000 Hz in stereo is 172,800,000.
    const std::size_t limit = static_cast<std::size_t>(LongestSound * rate) * channels;
    if (format->duration > 0) {
        // Room for the whole sound at once, rather than copies growing by halves as it decodes.
        const double seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
        // The container's duration is only an estimate, so it sizes the reservation and nothing
        // else; the limit caps a header that claims too much. For 2.5 s at 44100 Hz in stereo this
        // reserves (110250 + 1) * 2 = 220502 floats.
        samples->data.reserve(std::min(limit, static_cast<std::size_t>(seconds * rate + 1) * channels));
    }
    int errors = 0;
    std::string lastError;
    bool tooLong = false;

    // Takes every frame the decoder has ready, since one packet may yield none or several. EAGAIN
    // means it needs another packet and EOF that it is flushed; other errors are counted, and
    // decoding goes on with the next packet.
    const auto drain = [&]() {
        while (true) {
            const int received = avcodec_receive_frame(decoder.get(), frame.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return;
            }
            if (received < 0) {
                ++errors;
                lastError = MediaError(received);
                return;
            }
            const int capacity = swr_get_out_samples(swr.get(), frame->nb_samples);
            if (capacity > 0) {
                const std::size_t start = samples->data.size();
                // Checked before the buffer grows, so a sound whose real length exceeds what its
                // header says is still stopped at the limit.
                if (start + static_cast<std::size_t>(capacity) * channels > limit) {
                    tooLong = true;
                    av_frame_unref(frame.get());
                    return;
                }
                // The capacity is an upper bound, so the buffer grows to it and is then cut to
                // what was written. With a capacity of 1200 and 1152 frames converted in stereo,
                // it grows by 2400 floats and ends 2304 longer. A failed conversion counts as 0
                // and adds nothing.
                samples->data.resize(start + static_cast<std::size_t>(capacity) * channels);
                auto* out = reinterpret_cast<std::uint8_t*>(samples->data.data() + start);
                const int converted =
                    swr_convert(swr.get(), &out, capacity,
                                const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
                samples->data.resize(start + static_cast<std::size_t>(std::max(converted, 0)) * channels);
            }
            av_frame_unref(frame.get());
        }
    };

    while (!tooLong) {
        const int read = av_read_frame(format, packet.get());
        if (read < 0) {
            // A read error ends the loop like the end of the file does, but is counted, so what
            // was decoded before it is kept with a warning.
            if (read != AVERROR_EOF) {
                ++errors;
                lastError = MediaError(read);
            }
            break;
        }
        if (packet->stream_index == streamIndex) {
            if (const int sent = avcodec_send_packet(decoder.get(), packet.get());
                sent < 0 && sent != AVERROR(EAGAIN)) {
                ++errors;
                lastError = MediaError(sent);
            }
            drain();
        }
        // Packets of other streams need this too, as each packet read owns a reference to its
        // data.
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that no more input follows, so it releases frames it was
    // holding back. Without it the end of some sounds would be missing.
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    if (tooLong) {
        return Failure{fmt::format("{}: longer than {} minutes", source, LongestSound / 60)};
    }
    // Damage is fatal only when nothing at all was decoded; otherwise the clip is returned and the
    // log says how many errors there were.
    if (samples->data.empty()) {
        return Failure{fmt::format("{}: no sound could be decoded{}", source,
                                   lastError.empty() ? std::string() : " (" + lastError + ")")};
    }
    if (errors > 0) {
        Log::Warning("{}: {} damaged parts skipped ({})", source, errors, lastError);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(source);
    // The clip is named after the file without folder or last extension: "sounds/door.open.ogg"
    // gives "door.open". A name whose only dot comes first, like ".ogg", is kept whole.
    if (const auto slash = clip->name.find_last_of('/'); slash != std::string::npos) {
        clip->name = clip->name.substr(slash + 1);
    }
    if (const auto dot = clip->name.find_last_of('.'); dot != std::string::npos && dot > 0) {
        clip->name = clip->name.substr(0, dot);
    }
    clip->samples = std::move(samples);
    return clip;
}

} // namespace korvel
