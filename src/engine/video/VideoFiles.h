#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace korvel {

class HttpTransfer;
struct HttpResponse;

/// Where a video address plays from: a local path or file:// address is the file itself; an
/// http(s) address plays from a copy in the download folder, fetched once.
namespace VideoFiles {

/// Per engine; the system's temporary folder by default.
void SetDownloadFolder(std::filesystem::path folder);
bool IsRemote(std::string_view url);
/// The file of `url`: its path, or its copy in the download folder (which may not exist yet).
std::filesystem::path FileFor(std::string_view url);
/// Starts fetching http(s) `url` into FileFor(url).
std::shared_ptr<HttpTransfer> Download(const std::string& url);
/// "url: reason" for a download that failed.
std::string DownloadError(std::string_view url, const HttpResponse& response);

} // namespace VideoFiles
} // namespace korvel
