#pragma once

#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvel {

/// The device's own gallery as the desktop keeps it: pictures go to the user's pictures folder and
/// videos to the videos folder (the XDG user folders), each under "Korvel"; headless, to a folder
/// beside the app's data, so that nothing outside it is touched.
class MediaStore {
public:
    struct Folders {
        std::filesystem::path pictures;
        std::filesystem::path videos;
    };

    explicit MediaStore(Folders folders) : folders(std::move(folders)) {}

    /// The user's folders, from $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures and ~/Videos.
    static Folders UserFolders();
    /// "<data folder> media/Pictures" and ".../Videos", beside the data folder.
    static Folders BesideData(const std::filesystem::path& dataFolder);

    /// Writes `bytes` as "<title>.png" (or ".mp4" for a video), never over an existing file: a
    /// taken name gets " (2)", " (3)"... The title must be a plain file name. The file's path.
    Result<std::filesystem::path> Save(const std::vector<std::uint8_t>& bytes, const std::string& title,
                                       bool isVideo) const;

    const Folders& Where() const { return folders; }

private:
    Folders folders;
};

} // namespace korvel
