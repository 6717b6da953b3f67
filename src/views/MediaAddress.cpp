/*
 * Judges a content address by its text and yields either a yes for web schemes or a normalised
 * local path. An empty result from the path check means refusal.
 */
#include "views/MediaAddress.h"

#include "base/Text.h"
#include "services/storage/LocalStorage.h"

#include <string>

namespace Korvel::MediaAddress {

namespace {

constexpr std::string_view FileScheme = "file://";

// Only `text` is lowered, so `prefix` must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           korvel::Text::ToLowerAscii(text.substr(0, prefix.size())) == prefix;
}

} // namespace

bool IsWebAddress(std::string_view url) {
    return StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
}

std::optional<std::filesystem::path> OfflineCopyPath(std::string_view url) {
    if (!StartsWithNoCase(url, FileScheme)) {
        return std::nullopt;
    }
    const std::filesystem::path path(std::string(url.substr(FileScheme.size())));
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    const std::filesystem::path normal = path.lexically_normal();
    const std::filesystem::path root =
        LocalStorage::Folder(LocalStorage::SavedAssetsFolder).lexically_normal();
    // With root /data/saved, both /data/saved/../x and /data/saved2/x come out starting with "..",
    // though the second would pass a plain prefix comparison.
    const std::filesystem::path inside = normal.lexically_relative(root);
    if (inside.empty() || inside == "." || *inside.begin() == "..") {
        return std::nullopt;
    }
    return normal;
}

} // namespace Korvel::MediaAddress
