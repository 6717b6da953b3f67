/*
 * Crops and resizes pictures of four bytes per pixel, with texture versions that convert to an
 * Image, use the same code and build or refill a texture from the result. CropToFill keeps the
 * scale and cuts the sides, ScaleTexture resamples, and ShrinkTexture halves repeatedly before it
 * leaves the last step to ScaleTexture. The in-place functions build a separate picture and move
 * it over the input at the end, since the input is read until then.
 */
#include "services/utils/TextureTools.h"

#include "engine/render/resources/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Korvel::Utils::TextureTools {
using korvel::Image;

Image CropToFill(const Image& source, int width, int height) {
    // An empty source or target has no aspect ratio to divide by, so the source comes back
    // unchanged.
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) {
        return source;
    }
    const float sourceAspect = static_cast<float>(source.width) / static_cast<float>(source.height);
    const float targetAspect = static_cast<float>(width) / static_cast<float>(height);
    if (sourceAspect == targetAspect) {
        return source;
    }
    // A 400x200 source for a square target has factor 2: 200 columns are kept, starting at column
    // 100. A 200x400 source has factor 0.5 and keeps 200 rows from row 100. At least one pixel is
    // left, and an odd remainder loses its extra pixel at the right or bottom.
    const float factor = sourceAspect / targetAspect;
    int cropWidth = source.width;
    int cropHeight = source.height;
    int left = 0;
    int top = 0;
    if (sourceAspect > targetAspect) {
        cropWidth = std::max(1, static_cast<int>(static_cast<float>(source.width) / factor));
        left = (source.width - cropWidth) / 2;
    } else {
        cropHeight = std::max(1, static_cast<int>(factor * static_cast<float>(source.height)));
        top = (source.height - cropHeight) / 2;
    }
    Image crop;
    crop.width = cropWidth;
    crop.height = cropHeight;
    crop.pixels.resize(static_cast<std::size_t>(cropWidth) * cropHeight * 4);
    for (int y = 0; y < cropHeight; ++y) {
        std::copy_n(source.Row(top + y) + static_cast<std::size_t>(left) * 4,
                    static_cast<std::size_t>(cropWidth) * 4, crop.Row(y));
    }
    return crop;
}

void ScaleTexture(Image& image, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    Image scaled;
    scaled.width = width;
    scaled.height = height;
    scaled.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // There is nothing to sample in an empty picture, so the result is the target size filled with
    // zeros.
    if (image.width <= 0 || image.height <= 0) {
        image = std::move(scaled);
        return;
    }
    // Clamping repeats the edge pixels, because the sampling below reaches one pixel beyond the
    // picture on either side.
    const auto texel = [&](int x, int y, int channel) {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        return static_cast<float>(image.Row(y)[x * 4 + channel]);
    };
    for (int y = 0; y < height; ++y) {
        const float sourceY = (static_cast<float>(y) + 0.5f) * image.height / height - 0.5f;
        const int y0 = static_cast<int>(std::floor(sourceY));
        const float fy = sourceY - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            // Going from 2 to 4 columns, x = 1 gives 0.25, three parts column 0 and one part
            // column 1. x = 0 gives -0.25, which floor takes to -1 with fx 0.75; a plain cast
            // would give 0 and a negative weight.
            const float sourceX = (static_cast<float>(x) + 0.5f) * image.width / width - 0.5f;
            const int x0 = static_cast<int>(std::floor(sourceX));
            const float fx = sourceX - static_cast<float>(x0);
            for (int channel = 0; channel < 4; ++channel) {
                const float top = texel(x0, y0, channel) * (1 - fx) + texel(x0 + 1, y0, channel) * fx;
                const float bottom =
                    texel(x0, y0 + 1, channel) * (1 - fx) + texel(x0 + 1, y0 + 1, channel) * fx;
                scaled.Row(y)[x * 4 + channel] =
                    static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    image = std::move(scaled);
}

void ShrinkTexture(Image& image, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // A picture larger in just one direction goes on, and ScaleTexture then enlarges the other.
    if (image.width <= width && image.height <= height) {
        return;
    }
    // From 1000x800 to 200x150 it halves to 500x400 and 250x200, then scales the rest. With
    // targets of at least 1, a half never reaches zero size. An odd last row or column is dropped.
    while (image.width >= 2 * width && image.height >= 2 * height) {
        Image half;
        half.width = image.width / 2;
        half.height = image.height / 2;
        half.pixels.resize(static_cast<std::size_t>(half.width) * half.height * 4);
        for (int y = 0; y < half.height; ++y) {
            const std::uint8_t* upper = image.Row(2 * y);
            const std::uint8_t* lower = image.Row(2 * y + 1);
            std::uint8_t* out = half.Row(y);
            for (int i = 0; i < half.width * 4; ++i) {
                // Byte i of the half maps to the same channel of the left pixel of its source
                // pair: i = 5 gives 9, and x + 4 is its right neighbour.
                const int x = (i / 4) * 8 + i % 4;
                out[i] =
                    static_cast<std::uint8_t>((upper[x] + upper[x + 4] + lower[x] + lower[x + 4] + 2) / 4);
            }
        }
        image = std::move(half);
    }
    if (image.width != width || image.height != height) {
        ScaleTexture(image, width, height);
    }
}

std::shared_ptr<korvel::Texture2D> CropToFill(const std::shared_ptr<korvel::Texture2D>& source, int width,
                                              int height) {
    // Checked on the texture's own size, so pixels are fetched only when a cut is needed.
    if (!source || source->Width() <= 0 || source->Height() <= 0 || width <= 0 || height <= 0 ||
        static_cast<float>(source->Width()) / static_cast<float>(source->Height()) ==
            static_cast<float>(width) / static_cast<float>(height)) {
        return source;
    }
    return korvel::Texture2D::FromImage(CropToFill(source->ToImage(), width, height), false);
}

void ScaleTexture(korvel::Texture2D& texture, int width, int height) {
    Image image = texture.ToImage();
    ScaleTexture(image, width, height);
    // The size comes from the scaled image, where values below 1 have been raised to 1.
    texture.Reinitialize(image.width, image.height, korvel::TextureFormat::RGBA32, true);
    auto& data = texture.RawData();
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    data.resize(row * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Rows go in reversed: the image's first row becomes the last row of the texture data.
        std::memcpy(data.data() + row * (image.height - 1 - y), image.Row(y), row);
    }
    texture.Apply(true);
}

} // namespace Korvel::Utils::TextureTools
