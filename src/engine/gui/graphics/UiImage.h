#pragma once

#include "engine/gui/graphics/Graphic.h"
#include "engine/gui/layout/LayoutInterfaces.h"
#include "engine/scene/Enum.h"

#include <memory>

namespace korvel {

class Sprite;

KORVEL_ENUM(ImageType, Simple = 0, Sliced = 1, Tiled = 2, Filled = 3)
KORVEL_ENUM(FillMethod, Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4)

/// Where a fill starts, by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90
/// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about); Radial180
/// 0 bottom, 1 left, 2 top, 3 right (the edge it turns about); Radial360 0 bottom, 1 right, 2 top,
/// 3 left (where the sweep starts, turning about the centre).
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1, Bottom = 0, Top = 1;
} // namespace FillOrigin

/// A sprite in the rectangle (white without one), tinted by the colour:
/// - Simple stretches it (or, with `PreserveAspect`, fits it inside keeping its proportions).
/// - Sliced keeps the sprite's borders unscaled and stretches the middle (9-slicing).
/// - Tiled repeats it at its own size.
/// - Filled shows `FillAmount` (0..1) of it: a bar growing from `FillOrigin`, or a sector
///   sweeping from it, clockwise when `FillClockwise`.
/// A sprite of 100 pixels per unit shows one pixel per canvas unit when the canvas scaler's
/// reference is 100 too.
class UiImage final : public Graphic, public ILayoutElement {
public:
    static void Describe(Properties<UiImage>& properties);

    std::shared_ptr<korvel::Sprite> Sprite;
    ImageType Type = ImageType::Simple;
    bool PreserveAspect = false;
    /// Sliced and tiled: whether the middle is drawn.
    bool FillCenter = true;
    korvel::FillMethod FillMethod = korvel::FillMethod::Radial360;
    float FillAmount = 1;
    bool FillClockwise = true;
    int FillOrigin = 0;
    /// Scales the sprite's pixels per unit for sliced and tiled images (2 halves the borders).
    float PixelsPerUnitMultiplier = 1;
    /// Pointers pass through where the sprite's alpha is below this (0: the whole rectangle hits).
    /// Needs the sprite's texture to keep its pixels.
    float AlphaHitTestMinimumThreshold = 0;

    /// Sizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();
    /// Sprite pixels per canvas unit.
    float PixelsPerUnit() const;

    bool IsRaycastLocationValid(Vector2 localPoint) const override;

    // ILayoutElement: the sprite's size (for sliced and tiled, its borders).
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    void AddLayoutInputs(ChangeKey& key) const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;
    void AddMeshInputs(ChangeKey& key) const override;

private:
    /// The rectangle drawn into: the whole rectangle, or the fitted one when keeping aspect.
    Rect DrawingRect() const;
    void Simple(UiMeshPart& part, Color32 color) const;
    void Sliced(UiMeshPart& part, Color32 color) const;
    void Tiled(UiMeshPart& part, Color32 color) const;
    void Filled(UiMeshPart& part, Color32 color) const;
};

} // namespace korvel
