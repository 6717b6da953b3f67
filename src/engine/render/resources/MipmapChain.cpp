/*
 * Builds the smaller copies of a picture one after another, each made from the one before it,
 * until both sides reach 1. BuildMipmapChain checks the size of the input and runs the loop, and
 * HalfSize averages 2 x 2 blocks of pixels. Colour channels pass through a shared pair of lookup
 * tables, so the mean is taken in linear light and stored as an sRGB byte again. A 5 x 3 picture
 * gives 2 x 1, then 1 x 1.
 */
#include "engine/render/resources/MipmapChain.h"

#include "engine/render/resources/Material.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvel {
namespace {

/// sRGB bytes to linear light, and back through a table fine enough to round like the formula.
struct SrgbTables {
    // Near black, where the sRGB curve is steepest, one step moves the byte by only about 0.2
    // (12.92 * 255 / 16384), so no byte is skipped.
    static constexpr int Steps = 16384;
    std::array<float, 256> toLinear{};
    // One entry more than Steps, because an input of exactly 1.0 rounds to index Steps.
    std::vector<std::uint8_t> toSrgb = std::vector<std::uint8_t>(Steps + 1);

    SrgbTables() {
        for (int i = 0; i < 256; ++i) {
            toLinear[static_cast<std::size_t>(i)] = SrgbToLinear(static_cast<float>(i) / 255.0f);
        }
        for (int i = 0; i <= Steps; ++i) {
            const float srgb = LinearToSrgb(static_cast<float>(i) / Steps);
            toSrgb[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(srgb, 0.0f, 1.0f) * 255));
        }
    }

    std::uint8_t Encode(float linear) const {
        const float at = std::clamp(linear, 0.0f, 1.0f) * Steps;
        return toSrgb[static_cast<std::size_t>(std::lround(at))];
    }
};

// Filled on the first call; C++ guarantees that threads arriving together wait for one
// initialisation, which loading workers rely on.
const SrgbTables& Tables() {
    static const SrgbTables tables;
    return tables;
}

std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& source, int width, int height, int bytes,
                                   bool srgb, int& outWidth, int& outHeight) {
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight * bytes);
    const SrgbTables& tables = Tables();
    for (int y = 0; y < outHeight; ++y) {
        // An odd last row or column folds into its neighbour's average.
        const int rows[2] = {std::min(2 * y, height - 1), std::min(2 * y + 1, height - 1)};
        for (int x = 0; x < outWidth; ++x) {
            // On a side of length 1 both samples clamp to index 0, so the sum still has four terms
            // and the division by 4 holds.
            const int columns[2] = {std::min(2 * x, width - 1), std::min(2 * x + 1, width - 1)};
            for (int channel = 0; channel < bytes; ++channel) {
                const bool colour = srgb && channel < 3;
                float sum = 0;
                for (int row : rows) {
                    for (int column : columns) {
                        const std::uint8_t value =
                            source[(static_cast<std::size_t>(row) * width + column) * bytes + channel];
                        sum += colour ? tables.toLinear[value] : static_cast<float>(value);
                    }
                }
                // Two black and two white sRGB texels have a linear mean of 0.5, which encodes to
                // about 188; averaging the bytes would give 128 and darken the level.
                const float mean = sum / 4;
                out[(static_cast<std::size_t>(y) * outWidth + x) * bytes + channel] =
                    colour ? tables.Encode(mean) : static_cast<std::uint8_t>(std::lround(mean));
            }
        }
    }
    return out;
}

} // namespace

std::vector<std::vector<std::uint8_t>> BuildMipmapChain(const std::vector<std::uint8_t>& pixels, int width,
                                                        int height, int bytesPerPixel, bool srgb) {
    std::vector<std::vector<std::uint8_t>> levels;
    // A bad size gives an empty chain, and so does a valid 1 x 1 picture, which has no smaller
    // level.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * height * bytesPerPixel) {
        return levels;
    }
    int count = 0;
    for (int size = std::max(width, height); size > 1; size /= 2) {
        ++count;
    }
    levels.reserve(static_cast<std::size_t>(count));
    const std::vector<std::uint8_t>* above = &pixels;
    while (width > 1 || height > 1) {
        int nextWidth = 0, nextHeight = 0;
        levels.push_back(HalfSize(*above, width, height, bytesPerPixel, srgb, nextWidth, nextHeight));
        above = &levels.back();
        width = nextWidth;
        height = nextHeight;
    }
    return levels;
}

} // namespace korvel
