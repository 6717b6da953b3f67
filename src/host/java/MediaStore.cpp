/*
 * Chooses the folders for saved pictures and videos, and writes media into them under names that
 * are still free. UserFolders follows the user's desktop settings, while BesideData works from the
 * data folder's path alone. Save uses whichever pair the store was constructed with.
 */
#include "host/java/MediaStore.h"

#include "platform/Files.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace korvel {
namespace {

std::filesystem::path Home() {
    // An empty HOME counts as unset, and the temporary folder stands in.
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

/// The value of XDG_<key>_DIR in user-dirs.dirs ("$HOME/Pictures"), or none.
std::filesystem::path UserDir(std::string_view key) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path file =
        (config && *config ? std::filesystem::path(config) : Home() / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    const std::string prefix = "XDG_" + std::string(key) + "_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // Matching at position 0 passes over commented-out lines, and a match means the line is
        // not empty, so back() has a character to read.
        if (line.rfind(prefix, 0) != 0 || line.back() != '"') {
            continue;
        }
        // Cuts out what is between the quotes: XDG_PICTURES_DIR="$HOME/Pictures" has 33 characters
        // and a prefix of 18, leaving 33 - 18 - 1 = 14.
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            value = Home().string() + value.substr(5);
        }
        // A relative or empty value is passed over, and the search goes on with the next line.
        if (!value.empty() && value.front() == '/') {
            return value;
        }
    }
    return {};
}

} // namespace

MediaStore::Folders MediaStore::UserFolders() {
    std::filesystem::path pictures = UserDir("PICTURES");
    std::filesystem::path videos = UserDir("VIDEOS");
    return {(pictures.empty() ? Home() / "Pictures" : pictures) / "Korvel",
            (videos.empty() ? Home() / "Videos" : videos) / "Korvel"};
}

MediaStore::Folders MediaStore::BesideData(const std::filesystem::path& dataFolder) {
    std::filesystem::path folder = dataFolder.lexically_normal();
    // A trailing slash leaves the file name empty: "/data/app/" first becomes "/data/app", which
    // then gives "/data/app media".
    if (folder.filename().empty()) {
        folder = folder.parent_path();
    }
    const std::filesystem::path media = folder.parent_path() / (folder.filename().string() + " media");
    return {media / "Pictures", media / "Videos"};
}

Result<std::filesystem::path> MediaStore::Save(const std::vector<std::uint8_t>& bytes,
                                               const std::string& title, bool isVideo) const {
    if (!Files::IsPlainName(title)) {
        return Failure{"not a plain file name for the gallery: \"" + title + "\""};
    }
    const std::filesystem::path& folder = isVideo ? folders.videos : folders.pictures;
    if (Status made = Files::CreateFolders(folder); !made) {
        return Failure{made.Error()};
    }
    const std::string extension = isVideo ? ".mp4" : ".png";
    std::filesystem::path path = folder / (title + extension);
    std::error_code error;
    // The unnumbered file counts as the first copy, so with "Shot.png" and "Shot (2).png" taken
    // the result is "Shot (3).png". An error from exists() reads as a free name and ends the loop.
    for (int copy = 2; std::filesystem::exists(path, error); ++copy) {
        path = folder / (title + " (" + std::to_string(copy) + ")" + extension);
    }
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (Status written = Files::Replace(path, contents); !written) {
        return Failure{written.Error()};
    }
    return path;
}

} // namespace korvel
