#pragma once

#include <cstdint>
#include <vector>

namespace korvel {

/// The mipmap levels below a picture's own (level 1 down to 1 x 1), each a box filter of the one
/// above. Colour pictures (`srgb`) are averaged in linear light, as a GPU averages sRGB textures;
/// anything else byte by byte. `bytesPerPixel` is 1 or 4 (the fourth byte, alpha, is linear).
/// Runs anywhere: a loading worker makes them so that the main thread need not.
std::vector<std::vector<std::uint8_t>> BuildMipmapChain(const std::vector<std::uint8_t>& pixels, int width,
                                                        int height, int bytesPerPixel, bool srgb);

} // namespace korvel
