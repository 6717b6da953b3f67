#pragma once

// Archives for the sample generators: a scene package's files written as one ZIP.

#include "platform/Zip.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace korvel::samples {

/// Writes `files` (path in the archive, bytes) to `archive`; says why on stderr when it cannot.
inline bool WriteArchive(const std::filesystem::path& archive,
                         const std::vector<std::pair<std::string, std::string>>& files) {
    const auto written = korvel::Zip::Write(archive, files);
    if (!written) {
        std::fprintf(stderr, "%s\n", written.Error().c_str());
    }
    return static_cast<bool>(written);
}

} // namespace korvel::samples
