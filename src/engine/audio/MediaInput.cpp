/*
 * Opens media containers with FFmpeg, feeding it from a memory buffer or a C file through one
 * custom AVIOContext. OpenBytes and OpenFile each prepare a Source, and Open ties it to a format
 * context with its demuxer list and nested-open hook set. FFmpeg then calls back into Source::Read
 * and Source::Seek with the Source as its opaque pointer. The Source must therefore outlive the
 * format context; MediaInput owns both and closes the context first.
 */
#include "engine/audio/MediaInput.h"

#include <fmt/format.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <cstdio>
#include <cstring>
#include <mutex>

namespace korvel {

namespace {
constexpr int BufferSize = 64 * 1024;

// Stands in for FFmpeg's own opener whenever a demuxer asks for a further resource; it opens
// nothing and answers with a permission error.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char* url, int, AVDictionary**) {
    (void)url;
    return AVERROR(EPERM);
}
} // namespace

void QuietMediaLog() {
    // The log level is global to the process, so it is set once, whichever thread opens media
    // first.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
}

std::string MediaError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// Where the bytes come from: memory or a file, read through one AVIOContext.
struct MediaInput::Source {
    std::shared_ptr<const std::string> bytes;
    std::int64_t position = 0;
    std::FILE* file = nullptr;
    std::int64_t fileSize = 0;
    AVIOContext* io = nullptr;

    ~Source() {
        if (io) {
            // Frees the buffer through io, not through the pointer first allocated, since FFmpeg
            // may have swapped it for another. avio_context_free leaves the buffer to its owner,
            // so it has to go first.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (file) {
            std::fclose(file);
        }
    }

    // Hands out what is left, up to `size`. A 100000-byte string read in 65536-byte steps gives
    // 65536, then 34464, then AVERROR_EOF; FFmpeg expects that code at the end rather than 0.
    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto& self = *static_cast<Source*>(opaque);
        if (self.file) {
            const std::size_t read = std::fread(buffer, 1, static_cast<std::size_t>(size), self.file);
            return read == 0 ? AVERROR_EOF : static_cast<int>(read);
        }
        const std::int64_t left = static_cast<std::int64_t>(self.bytes->size()) - self.position;
        if (left <= 0) {
            return AVERROR_EOF;
        }
        const int count = static_cast<int>(std::min<std::int64_t>(left, size));
        std::memcpy(buffer, self.bytes->data() + self.position, static_cast<std::size_t>(count));
        self.position += count;
        return count;
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto& self = *static_cast<Source*>(opaque);
        const std::int64_t size = self.file ? self.fileSize : static_cast<std::int64_t>(self.bytes->size());
        // FFmpeg asks for the total size through the same callback; this must answer without
        // moving the position.
        if (whence & AVSEEK_SIZE) {
            return size;
        }
        std::int64_t target = offset;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            break;
        case SEEK_CUR:
            target = (self.file ? ftello(self.file) : self.position) + offset;
            break;
        case SEEK_END:
            target = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
        }
        // The end itself is a valid target: position equal to size is accepted, and the next read
        // reports the end of the data.
        if (target < 0 || target > size) {
            return AVERROR(EINVAL);
        }
        if (self.file) {
            return fseeko(self.file, target, SEEK_SET) == 0 ? target : AVERROR(errno);
        }
        self.position = target;
        return target;
    }
};

MediaInput::~MediaInput() {
    // The custom I/O flag keeps this call from closing pb. The Source member is destroyed after
    // this body, so the I/O is still there while the context shuts down.
    if (context) {
        avformat_close_input(&context);
    }
}

Result<std::unique_ptr<MediaInput>> MediaInput::OpenBytes(std::shared_ptr<const std::string> bytes,
                                                          std::string name, const char* allowedFormats) {
    auto source = std::make_unique<Source>();
    // Null bytes become an empty string, because Read and Seek dereference the pointer unchecked.
    source->bytes = bytes ? std::move(bytes) : std::make_shared<const std::string>();
    return Open(std::move(source), std::move(name), allowedFormats);
}

Result<std::unique_ptr<MediaInput>> MediaInput::OpenFile(const std::filesystem::path& file,
                                                         const char* allowedFormats) {
    auto source = std::make_unique<Source>();
    source->file = std::fopen(file.c_str(), "rb");
    if (!source->file) {
        return Failure{fmt::format("{}: {}", file.string(), std::strerror(errno))};
    }
    // Measures the size by going to the end, then returns to the start so that FFmpeg reads from
    // byte 0. On failure the Source's destructor closes the file.
    if (fseeko(source->file, 0, SEEK_END) != 0 || (source->fileSize = ftello(source->file)) < 0 ||
        fseeko(source->file, 0, SEEK_SET) != 0) {
        return Failure{fmt::format("{}: cannot be read", file.string())};
    }
    return Open(std::move(source), file.string(), allowedFormats);
}

Result<std::unique_ptr<MediaInput>> MediaInput::Open(std::unique_ptr<Source> source, std::string name,
                                                     const char* allowedFormats) {
    QuietMediaLog();
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(BufferSize));
    if (!buffer) {
        return Failure{fmt::format("{}: out of memory", name)};
    }
    // The Source lives on the heap, so the address given here stays valid when its unique_ptr
    // moves into the MediaInput below.
    source->io =
        avio_alloc_context(buffer, BufferSize, 0, source.get(), &Source::Read, nullptr, &Source::Seek);
    if (!source->io) {
        // Without an AVIOContext nothing owns the buffer yet; from here on the Source's destructor
        // frees it.
        av_free(buffer);
        return Failure{fmt::format("{}: out of memory", name)};
    }
    std::unique_ptr<MediaInput> input(new MediaInput);
    input->name = std::move(name);
    AVFormatContext* context = avformat_alloc_context();
    if (!context) {
        return Failure{fmt::format("{}: out of memory", input->name)};
    }
    context->pb = source->io;
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Duplicated with FFmpeg's allocator because the context frees its option strings itself.
    context->format_whitelist = av_strdup(allowedFormats);
    // Our own I/O reads the one source; anything the container refers to stays closed.
    context->protocol_whitelist = av_strdup("file");
    context->io_open = &RefuseNestedOpen;
    input->source = std::move(source);
    // On failure avformat_open_input frees the context.
    const int opened = avformat_open_input(&context, nullptr, nullptr, nullptr);
    if (opened < 0) {
        return Failure{fmt::format("{}: not a supported media file ({})", input->name, MediaError(opened))};
    }
    // Stored after the open has succeeded, so a failed open leaves the member null and the
    // destructor does not close a freed context. From here on an early return closes it through
    // `input`.
    input->context = context;
    const int info = avformat_find_stream_info(context, nullptr);
    if (info < 0) {
        return Failure{fmt::format("{}: unreadable streams ({})", input->name, MediaError(info))};
    }
    return input;
}

} // namespace korvel
