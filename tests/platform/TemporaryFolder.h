#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace korvel {

/// A fresh folder under the system's temporary folder, removed with everything in it when dropped.
/// Unique per process, so test programs run side by side do not share it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "korvel-test-XXXXXX").string();
        if (mkdtemp(name.data())) {
            path = name;
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

    std::filesystem::path path;
};

} // namespace korvel
