/*
 * Maps a video address to the file it plays from and fetches remote ones into that file. Download
 * takes its target from FileFor, so a caller can ask FileFor beforehand where the copy will be.
 * The folder is read on each call, so changing it affects later targets and moves no existing
 * files.
 */
#include "engine/video/VideoFiles.h"

#include "base/Statics.h"
#include "platform/Hash.h"
#include "platform/Http.h"

#include <fmt/format.h>

namespace korvel::VideoFiles {
namespace {

struct DownloadFolder {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvel-videos";
};

} // namespace

void SetDownloadFolder(std::filesystem::path folder) {
    Static<DownloadFolder>().folder = std::move(folder);
}

bool IsRemote(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::filesystem::path FileFor(std::string_view url) {
    if (!IsRemote(url)) {
        return std::filesystem::path(url.starts_with("file://") ? url.substr(7) : url);
    }
    // A stable name for the address, keeping a short extension for the demuxer's sake.
    std::string extension =
        std::filesystem::path(std::string(url.substr(0, url.find_first_of("?#")))).extension().string();
    // The size counts the dot, so .mpeg4 just fits.
    if (extension.size() > 6) {
        extension.clear();
    }
    // The hash covers the whole address, query included, while the extension comes from before ?
    // or #: clip.mp4?x=1 and clip.mp4?x=2 give two files, both ending in .mp4.
    return Static<DownloadFolder>().folder / (Hash::Sha256Hex(url) + extension);
}

std::shared_ptr<HttpTransfer> Download(const std::string& url) {
    const std::filesystem::path target = FileFor(url);
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    HttpRequest request;
    request.url = url;
    request.downloadTo = target;
    return Http::Send(std::move(request));
}

std::string DownloadError(std::string_view url, const HttpResponse& response) {
    return fmt::format("{}: {}", url,
                       response.IsNetworkError() ? response.error : fmt::format("HTTP {}", response.status));
}

} // namespace korvel::VideoFiles
