#pragma once

#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvel {

struct ZipLimits {
    std::uint64_t maxTotalBytes = 1ULL << 30;
    std::uint64_t maxEntries = 20'000;
    /// Uncompressed to compressed, per entry and overall: beyond this it is a zip bomb.
    double maxRatio = 200;
};

/// ZIP archives on libzip.
namespace Zip {

/// Unpacks `archive` into a temporary sibling of `folder` and renames it into place, so that a
/// half-unpacked archive never counts as present. Refuses absolute names, names that climb out
/// with "..", links, and expansion beyond `limits`; a refused archive leaves `folder` as it was.
Status ExtractInto(const std::filesystem::path& archive, const std::filesystem::path& folder,
                   const ZipLimits& limits = {});

/// The archive's entry names, checked as above.
Result<std::vector<std::string>> ListEntries(const std::filesystem::path& archive);

/// One entry's bytes, from a file or from memory.
Result<std::string> ReadEntry(const std::filesystem::path& archive, const std::string& name,
                              const ZipLimits& limits = {});
Result<std::string> ReadEntryFromMemory(const std::string& archiveBytes, const std::string& name,
                                        const ZipLimits& limits = {});

/// Writes a ZIP of the given name-content pairs (for tests, tools and capture exports).
Status Write(const std::filesystem::path& archive,
             const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace Zip
} // namespace korvel
