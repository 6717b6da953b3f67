#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

namespace korvel {

KORVEL_ENUM(CanvasScaleMode, ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2)
KORVEL_ENUM(ScreenMatchMode, MatchWidthOrHeight = 0, Expand = 1, Shrink = 2)

/// How big a screen-space canvas's units are, on the canvas's object. `ScaleWithScreenSize` makes
/// the canvas `ReferenceResolution` units large on any screen: matching the width (0), the height
/// (1) or, in between, a blend of the two in the logarithm; `Expand` and `Shrink` take the smaller
/// or the larger of the two scales. `ConstantPhysicalSize` makes one unit one point (1/72 inch).
class CanvasScaler final : public Component {
public:
    static void Describe(Properties<CanvasScaler>& properties);

    CanvasScaleMode ScaleMode = CanvasScaleMode::ConstantPixelSize;
    /// Screen pixels per unit for ConstantPixelSize.
    float ScaleFactor = 1;
    Vector2 ReferenceResolution{800, 600};
    ScreenMatchMode MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height.
    float MatchWidthOrHeight = 0;
    /// Sprites of this many pixels per unit show one pixel per canvas unit.
    float ReferencePixelsPerUnit = 100;
    /// Used by ConstantPhysicalSize when the screen does not tell its density.
    float FallbackScreenDpi = 96;

    /// Screen pixels per canvas unit for a screen of `screenSize` pixels at `dpi` (0: unknown).
    float ScaleFor(Vector2 screenSize, float dpi) const;
};

} // namespace korvel
