#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Copies captures into the device's own gallery (its media store) through the app's activity.
namespace Korvel::Utils::AndroidGallery {

/// Adds a picture's encoded bytes under `title`.
void SaveImageMediaStore(const std::vector<std::uint8_t>& imageBytes, const std::string& title);
/// Adds the video at `path` as "KorvelVideoCapture_<unix seconds now>"; nothing when it is missing.
void SaveVideoMediaStore(const std::string& path);

} // namespace Korvel::Utils::AndroidGallery
