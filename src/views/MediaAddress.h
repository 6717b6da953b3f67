#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Korvel {

/// What content media addresses may name. The backend's addresses are web addresses; the only
/// local files content reads are the app's own offline copies, whose file:// addresses the content
/// controller puts in place of the backend's. Anything else (another scheme, a bare path, a file
/// elsewhere, a path that climbs out with "..") is refused, so a campaign cannot make the app read
/// its private files.
namespace MediaAddress {

/// http:// or https://, in any letter case.
bool IsWebAddress(std::string_view url);
/// The file a file:// address names when it lies inside the offline copies' folder.
std::optional<std::filesystem::path> OfflineCopyPath(std::string_view url);

} // namespace MediaAddress
} // namespace Korvel
