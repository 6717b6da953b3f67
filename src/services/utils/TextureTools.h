#pragma once

#include "platform/Image.h"

#include <memory>

namespace korvel {
class Texture2D;
}

/// Cropping and scaling of pictures, for presentation images and gallery thumbnails.
namespace Korvel::Utils::TextureTools {

/// The centre of `source` cut to the aspect ratio width:height: the full height of a wider source
/// or the full width of a taller one. A source of that aspect already comes back as it is.
korvel::Image CropToFill(const korvel::Image& source, int width, int height);

/// Resizes `image` in place to width x height with bilinear sampling at pixel centres (as a GPU
/// draws a texture over a target). Sizes below 1 are taken as 1.
void ScaleTexture(korvel::Image& image, int width, int height);

/// Shrinks `image` in place to width x height by averaging: halved (each pixel the mean of four)
/// while it is at least twice the size, then scaled as ScaleTexture does. A picture shown much
/// smaller than it is thus looks as it would through mipmaps. Nothing for a target not smaller.
void ShrinkTexture(korvel::Image& image, int width, int height);

/// The same for textures: a new texture cut from the centre, or `source` itself when it already
/// has the aspect.
std::shared_ptr<korvel::Texture2D> CropToFill(const std::shared_ptr<korvel::Texture2D>& source, int width,
                                              int height);
/// Resizes the texture's pixels in place and uploads them with mipmaps recomputed.
void ScaleTexture(korvel::Texture2D& texture, int width, int height);

} // namespace Korvel::Utils::TextureTools
