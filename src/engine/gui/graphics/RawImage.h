#pragma once

#include "engine/gui/graphics/Graphic.h"

#include <memory>

namespace korvel {

class Texture;

/// Any texture (a camera's render texture, a video frame, a downloaded picture) in the rectangle,
/// through `UvRect` (texture coordinates from the bottom-left; a negative size mirrors).
class RawImage final : public Graphic {
public:
    static void Describe(Properties<RawImage>& properties);

    std::shared_ptr<korvel::Texture> Texture;
    Rect UvRect{0, 0, 1, 1};

    /// Sizes the rectangle to the texture's pixels.
    void SetNativeSize();

protected:
    void PopulateMesh(UiMesh& mesh) override;
    void AddMeshInputs(ChangeKey& key) const override;
};

} // namespace korvel
