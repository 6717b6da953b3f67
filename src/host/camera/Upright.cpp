/*
 * Finds how a JPEG is to be turned and turns pictures accordingly. JpegOrientation walks the
 * segments to the Exif block, OrientationInTiff looks up the tag inside it, and Upright applies
 * the resulting code from 1 to 8. TurnedClockwise gives the same codes for quarter turns. Data
 * that is missing or malformed yields 1, which leaves the picture as stored.
 */
#include "host/camera/Upright.h"

#include <cstdint>
#include <cstring>

namespace korvel {
namespace {

/// Reads TIFF numbers in the byte order the EXIF block declares.
struct TiffReader {
    std::string_view bytes;
    bool bigEndian = false;

    // Subtracts instead of adding, so that a huge offset from the file cannot overflow. With 10
    // bytes, Has(8, 2) holds and Has(8, 3) does not.
    bool Has(std::size_t at, std::size_t count) const {
        return at <= bytes.size() && count <= bytes.size() - at;
    }
    // Takes the most significant byte first: the bytes 2A 00 read as 42 in little-endian order.
    // Does no range check, so callers use Has beforehand.
    std::uint32_t Read(std::size_t at, int size) const {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : size - 1 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    }
};

StoredOrientation OrientationInTiff(std::string_view tiff) {
    TiffReader reader{tiff};
    if (!reader.Has(0, 8) || (tiff.substr(0, 2) != "II" && tiff.substr(0, 2) != "MM")) {
        return 1;
    }
    reader.bigEndian = tiff[0] == 'M';
    if (reader.Read(2, 2) != 42) {
        return 1;
    }
    const std::size_t directory = reader.Read(4, 4);
    if (!reader.Has(directory, 2)) {
        return 1;
    }
    const std::uint32_t entries = reader.Read(directory, 2);
    for (std::uint32_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow a 2-byte count: with the directory at 8, entry 1 starts at
        // 22.
        const std::size_t entry = directory + 2 + static_cast<std::size_t>(i) * 12;
        // Checked for each entry, since the count comes from the file and may promise more than
        // there is.
        if (!reader.Has(entry, 12)) {
            return 1;
        }
        constexpr std::uint32_t OrientationTag = 0x0112, Short = 3;
        if (reader.Read(entry, 2) == OrientationTag && reader.Read(entry + 2, 2) == Short) {
            // A Short fills the first two of the four value bytes in either byte order; reading
            // all four would go wrong in a big-endian file.
            const std::uint32_t value = reader.Read(entry + 8, 2);
            return value >= 1 && value <= 8 ? static_cast<StoredOrientation>(value) : 1;
        }
    }
    return 1;
}

} // namespace

StoredOrientation JpegOrientation(std::string_view jpeg) {
    if (jpeg.size() < 4 || static_cast<std::uint8_t>(jpeg[0]) != 0xFF ||
        static_cast<std::uint8_t>(jpeg[1]) != 0xD8) {
        return 1;
    }
    // The segments before the picture data: FF, a marker, a big-endian length that counts itself.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<std::uint8_t>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<std::uint8_t>(jpeg[at + 1]);
        const std::size_t length = static_cast<std::size_t>(static_cast<std::uint8_t>(jpeg[at + 2])) << 8 |
                                   static_cast<std::uint8_t>(jpeg[at + 3]);
        // DA starts the picture data. A length under 2 does not even cover itself and would make
        // length - 2 wrap around.
        if (marker == 0xDA || length < 2 || at + 2 + length > jpeg.size()) {
            break;
        }
        const std::string_view body = jpeg.substr(at + 4, length - 2);
        // The explicit length keeps the two zero bytes in the comparison. An E1 segment that
        // starts otherwise is passed over.
        if (marker == 0xE1 && body.substr(0, 6) == std::string_view("Exif\0\0", 6)) {
            return OrientationInTiff(body.substr(6));
        }
        at += 2 + length;
    }
    return 1;
}

StoredOrientation TurnedClockwise(int quarterTurns) {
    // Brings negative turns into 0 to 3: -1 becomes 3, which is code 8.
    switch (((quarterTurns % 4) + 4) % 4) {
    case 1:
        return 6;
    case 2:
        return 3;
    case 3:
        return 8;
    default:
        return 1;
    }
}

Image Upright(const Image& image, StoredOrientation orientation) {
    if (orientation <= 1 || orientation > 8) {
        return image;
    }
    const int w = image.width;
    const int h = image.height;
    // Codes 5 to 8 turn rows into columns.
    const bool swaps = orientation >= 5;
    Image turned;
    turned.width = swaps ? h : w;
    turned.height = swaps ? w : h;
    turned.pixels.resize(image.pixels.size());
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = image.Row(y);
        for (int x = 0; x < w; ++x) {
            // Where the stored pixel (x, y) is seen.
            int seenX = x, seenY = y;
            // With code 6 and a picture 4 wide and 3 high, the stored corner (0, 0) is seen at (2,
            // 0), the top right: a clockwise quarter turn.
            switch (orientation) {
            case 2:
                seenX = w - 1 - x;
                break;
            case 3:
                seenX = w - 1 - x;
                seenY = h - 1 - y;
                break;
            case 4:
                seenY = h - 1 - y;
                break;
            case 5:
                seenX = y;
                seenY = x;
                break;
            case 6:
                seenX = h - 1 - y;
                seenY = x;
                break;
            case 7:
                seenX = h - 1 - y;
                seenY = w - 1 - x;
                break;
            case 8:
                seenX = y;
                seenY = w - 1 - x;
                break;
            default:
                break;
            }
            std::memcpy(turned.Row(seenY) + static_cast<std::size_t>(seenX) * 4,
                        row + static_cast<std::size_t>(x) * 4, 4);
        }
    }
    return turned;
}

} // namespace korvel
