#pragma once

#include "base/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// Decoded pixels: 8-bit RGBA, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
};

enum class ImageFormat { Unknown, Png, Jpeg, WebP };

/// PNG, JPEG and WebP codecs.
namespace ImageCodec {

/// The format by the file's first bytes.
ImageFormat Sniff(std::string_view bytes);
/// Decodes PNG, JPEG or WebP; refuses other data and pictures over `maxPixels` (before their
/// pixels are allocated). `source` names the file or address in the failure. Damaged data fails,
/// a JPEG that the decoder only warns about included; animated WebP is refused. Safe on any thread.
Result<Image> Decode(std::string_view bytes, std::string_view source, std::uint64_t maxPixels = 64ULL << 20);
/// Reads width and height without decoding.
Result<std::pair<int, int>> Measure(std::string_view bytes, std::string_view source);
Result<std::string> EncodePng(const Image& image);
/// quality 1..100 (clamped to it). The alpha channel is dropped.
Result<std::string> EncodeJpeg(const Image& image, int quality = 90);

} // namespace ImageCodec
} // namespace korvel
