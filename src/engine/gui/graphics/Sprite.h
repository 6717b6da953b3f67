#pragma once

#include "base/Maths.h"
#include "base/Result.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <string_view>

namespace korvel {

class Texture;

/// A picture for UI images: a rectangle of a texture, with borders that 9-slicing keeps unscaled.
/// Loaded by resource path from the picture itself ("Sprites/Play.png") and, when there is one, a
/// description beside it ("Sprites/Play.sprite": {"border": [left, bottom, right, top],
/// "rect": [x, y, width, height], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}); pixels count from
/// the texture's bottom-left.
class Sprite final : public Asset {
public:
    /// A sprite over `rect` (pixels) of `texture`; `border` is left, bottom, right, top in pixels.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          Vector4 border = Vector4(0));
    /// A sprite over the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    /// The loader behind Resources::Load<Sprite>.
    static Result<std::shared_ptr<Asset>> Load(std::string_view resourcePath);

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    /// In pixels of the texture.
    Rect TextureRect() const { return rect; }
    /// Left, bottom, right, top, in pixels.
    Vector4 Border() const { return border; }
    Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    /// The rectangle in texture coordinates (0..1).
    Rect UvRect() const;
    /// The size in pixels.
    Vector2 Size() const { return {rect.width, rect.height}; }

private:
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector4 border{0};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

} // namespace korvel
