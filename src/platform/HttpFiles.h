#pragma once

// Files on the worker side of Http: downloads that replace their target whole, and file://
// addresses. Internal to platform/.

#include "base/Result.h"
#include "platform/HttpWorker.h"

#include <cstdio>
#include <filesystem>

namespace korvel {

/// A download written to a temporary file beside its target and renamed into place by Commit.
/// Dropped without a Commit, it removes the temporary file and leaves the target as it was.
class PartialFile {
public:
    PartialFile() = default;
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    Status Open(const std::filesystem::path& target);
    bool Write(const char* data, std::size_t size);
    /// Closes the file and replaces the target with it.
    Status Commit();

private:
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
};

/// Reads a file:// job (its URL, downloadTo and file roots), refusing anything that, with links and
/// ".." resolved, lies outside the roots.
HttpFinished ReadFileUrl(const HttpJob& job);

} // namespace korvel
