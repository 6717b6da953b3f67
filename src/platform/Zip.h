#pragma once

#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvel {

/// What an archive may expand to. Sizes are checked as the archive declares them before anything
/// is written, and again against the bytes that actually come out.
struct ZipLimits {
    std::uint64_t maxTotalBytes = 1ULL << 30;
    std::uint64_t maxEntries = 20'000;
    /// Uncompressed to compressed, per entry and overall: beyond this it is a zip bomb.
    double maxRatio = 200;
    /// Entries (and archives) that unpack to less than this are not held to `maxRatio`: a small
    /// file of one repeated byte compresses far beyond it and is no threat.
    std::uint64_t ratioFreeBytes = 1ULL << 20;
};

/// ZIP archives on libzip.
namespace Zip {

/// Unpacks `archive` into a temporary sibling of `folder` and renames it into place, so that a
/// half-unpacked archive never counts as present. Refuses absolute names, names that climb out
/// with "..", links, and expansion beyond `limits`; a refused archive leaves `folder` as it was.
Status ExtractInto(const std::filesystem::path& archive, const std::filesystem::path& folder,
                   const ZipLimits& limits = {});

/// The archive's entry names, checked as above. Names use "/" (a "\\" is taken as one), and
/// folders end with it.
Result<std::vector<std::string>> ListEntries(const std::filesystem::path& archive);

/// One entry's bytes, from a file or from memory; the entry itself is checked as above.
Result<std::string> ReadEntry(const std::filesystem::path& archive, const std::string& name,
                              const ZipLimits& limits = {});
Result<std::string> ReadEntryFromMemory(const std::string& archiveBytes, const std::string& name,
                                        const ZipLimits& limits = {});

/// Writes a ZIP of the given name-content pairs (for tests, tools and capture exports), replacing
/// the file whole. A name ending in "/" is a folder; names must pass the checks above. The archive
/// is built in memory.
Status Write(const std::filesystem::path& archive,
             const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace Zip
} // namespace korvel
