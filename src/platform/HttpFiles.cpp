#include "platform/HttpFiles.h"

#include "platform/Uri.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>

namespace korvel {
namespace {

namespace fs = std::filesystem;

bool IsBelow(const fs::path& path, const fs::path& root) {
    const fs::path relative = path.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

/// The local file a file:// address names, once resolved and checked against the roots.
Result<fs::path> AllowedPath(const std::string& url, const std::vector<fs::path>& roots) {
    const Failure refused{fmt::format("{}: not allowed", url)};
    Result<Uri> uri = Uri::ParseAbsolute(url);
    if (!uri || (!uri->host.empty() && uri->host != "localhost")) {
        return refused;
    }
    const std::string path = Uri::Unescape(uri->path);
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) {
        return refused;
    }
    std::error_code error;
    // Resolves "..", "." and every link in the part of the path that exists.
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (error) {
        return refused;
    }
    for (const fs::path& root : roots) {
        if (IsBelow(resolved, root)) {
            return resolved;
        }
    }
    return refused;
}

} // namespace

PartialFile::~PartialFile() {
    if (file) {
        std::fclose(file);
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
}

Status PartialFile::Open(const fs::path& destination) {
    target = destination;
    std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        return Failure{fmt::format("{}: cannot write ({})", target.string(), std::strerror(errno))};
    }
    temporary = name;
    file = fdopen(descriptor, "wb");
    if (!file) {
        ::close(descriptor);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Failure{fmt::format("{}: cannot write", target.string())};
    }
    return {};
}

bool PartialFile::Write(const char* data, std::size_t size) {
    return std::fwrite(data, 1, size, file) == size;
}

Status PartialFile::Commit() {
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    std::error_code error;
    if (closed) {
        fs::rename(temporary, target, error);
    }
    if (!closed || error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Failure{fmt::format("{}: cannot write ({})", target.string(),
                                   closed ? error.message() : "the disk may be full")};
    }
    return {};
}

HttpFinished ReadFileUrl(const HttpJob& job) {
    HttpFinished finished{job.id, {}, {}};
    HttpResponse& response = finished.response;
    response.finalUrl = job.request.url;
    auto fail = [&](std::string error) {
        response.outcome = HttpOutcome::NetworkError;
        response.error = std::move(error);
        return finished;
    };

    Result<fs::path> path = AllowedPath(job.request.url, job.settings.fileRoots);
    if (!path) {
        return fail(path.Error());
    }
    std::error_code error;
    if (!fs::is_regular_file(*path, error)) {
        return fail(fmt::format("{}: no such file", job.request.url));
    }
    std::ifstream input(*path, std::ios::binary);
    PartialFile output;
    if (job.request.downloadTo) {
        if (Status opened = output.Open(*job.request.downloadTo); !opened) {
            return fail(opened.Error());
        }
    }
    char buffer[64 * 1024];
    std::uint64_t size = 0;
    while (input) {
        input.read(buffer, sizeof buffer);
        const auto count = static_cast<std::size_t>(input.gcount());
        size += count;
        if (!job.request.downloadTo) {
            response.body.append(buffer, count);
        } else if (!output.Write(buffer, count)) {
            return fail(fmt::format("{}: cannot write", job.request.downloadTo->string()));
        }
    }
    if (input.bad()) {
        return fail(fmt::format("{}: cannot read", job.request.url));
    }
    if (job.request.downloadTo) {
        if (Status committed = output.Commit(); !committed) {
            return fail(committed.Error());
        }
    }
    response.outcome = HttpOutcome::Answered;
    response.status = 200;
    response.headers.emplace("Content-Length", std::to_string(size));
    finished.progress = {size, size, 0, 0};
    return finished;
}

} // namespace korvel
