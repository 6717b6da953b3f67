#pragma once

#include "base/DateTime.h"
#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// The file operations every store uses. Failures are returned with the file's name and the
/// reason; nothing throws.
namespace Files {

/// Whether an outside name (an id, a file name from the network) is one plain path component:
/// not empty, not "." or "..", valid UTF-8 of at most 255 bytes (what a file name can hold), with
/// no separator ("/" or "\\"), NUL or other control character (C0, DEL, C1).
bool IsPlainName(std::string_view name);

Result<std::string> ReadText(const std::filesystem::path& path);
Result<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

/// Replaces the file whole: writes a sibling temporary file, flushes it to disk and renames it
/// over the old one, creating the folders on the way. A failure at any point leaves the old file
/// as it was.
Status Replace(const std::filesystem::path& path, std::string_view contents);

/// Creates the folder and its parents.
Status CreateFolders(const std::filesystem::path& path);
/// Deletes a file or a whole folder; a missing one is no error.
Status Remove(const std::filesystem::path& path);
/// Renames, replacing a folder at `to` when one is there.
Status Move(const std::filesystem::path& from, const std::filesystem::path& to);

struct FileInfo {
    std::filesystem::path path;
    std::uint64_t size = 0;
    DateTime lastAccess;
    DateTime lastWrite;
    bool isFolder = false;
};

Result<FileInfo> Info(const std::filesystem::path& path);
/// Entries of a folder (not recursive), sorted by name; a missing folder is empty. Links are
/// described by what they point at, dangling ones as themselves.
Result<std::vector<FileInfo>> List(const std::filesystem::path& folder);
/// Total size of the files below a folder, links not followed; 0 for a missing one.
Result<std::uint64_t> FolderSize(const std::filesystem::path& folder);
/// Sets the file's last-access time (caches order by it).
Status Touch(const std::filesystem::path& path, DateTime lastAccess);

/// Whether `path`, with links and ".." resolved, lies inside `root` (the root itself does not).
/// Neither needs to exist: the part that does is resolved on the disk, the rest by its text.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root);

} // namespace Files
} // namespace korvel
