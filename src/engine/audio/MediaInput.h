#pragma once

#include "base/Result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct AVFormatContext;

namespace korvel {

/// An opened media container over the engine's own I/O: only the named demuxers may read it, it
/// reaches no protocol, and nested opens (playlists, references to other files) are refused, so
/// that a file cannot make the engine read another one. Used by one thread at a time.
class MediaInput {
public:
    /// Demuxer allow-lists, by FFmpeg's demuxer names.
    static constexpr const char* SoundFormats = "mp3,wav,ogg";
    static constexpr const char* VideoFormats = "mov,mp4,matroska,webm";

    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    /// Opens bytes in memory; `name` names the source in failures.
    static Result<std::unique_ptr<MediaInput>> OpenBytes(std::shared_ptr<const std::string> bytes,
                                                         std::string name, const char* allowedFormats);
    /// Opens a local file.
    static Result<std::unique_ptr<MediaInput>> OpenFile(const std::filesystem::path& file,
                                                        const char* allowedFormats);

    AVFormatContext* Context() const { return context; }
    const std::string& Name() const { return name; }

private:
    struct Source;
    MediaInput() = default;
    static Result<std::unique_ptr<MediaInput>> Open(std::unique_ptr<Source> source, std::string name,
                                                    const char* allowedFormats);

    std::unique_ptr<Source> source;
    AVFormatContext* context = nullptr;
    std::string name;
};

/// FFmpeg's words for an error code.
std::string MediaError(int code);
/// Keeps FFmpeg from writing to stderr (from any thread): our failures carry the reasons.
void QuietMediaLog();

} // namespace korvel
