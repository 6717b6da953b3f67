#pragma once

#include "platform/Image.h"

#include <string_view>

namespace korvel {

/// How a picture is stored relative to how it is seen, in the numbering of a photo's EXIF
/// "Orientation" tag: 1 upright; 2 mirrored left to right; 3 upside down; 4 mirrored top to
/// bottom; 5 mirrored along the diagonal; 6 to be turned a quarter clockwise; 7 mirrored along
/// the other diagonal; 8 to be turned a quarter anticlockwise.
using StoredOrientation = int;

/// The orientation a JPEG file's EXIF block records; 1 when it records none (or is no JPEG).
StoredOrientation JpegOrientation(std::string_view jpeg);
/// The orientation of a picture that must be turned `quarterTurns` clockwise to stand upright.
StoredOrientation TurnedClockwise(int quarterTurns);
/// `image` as it is seen: turned and mirrored from how it is stored.
Image Upright(const Image& image, StoredOrientation orientation);

} // namespace korvel
