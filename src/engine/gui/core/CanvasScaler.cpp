/*
 * Turns the scaler's settings and a screen's size and density into pixels per canvas unit, with 1
 * as the answer when the inputs give no usable scale.
 */
#include "engine/gui/core/CanvasScaler.h"

#include <cmath>

namespace korvel {

void CanvasScaler::Describe(Properties<CanvasScaler>& properties) {
    properties.Field("ScaleMode", &CanvasScaler::ScaleMode);
    properties.Field("ScaleFactor", &CanvasScaler::ScaleFactor);
    properties.Field("ReferenceResolution", &CanvasScaler::ReferenceResolution);
    properties.Field("MatchMode", &CanvasScaler::MatchMode);
    properties.Field("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight).Range(0, 1);
    properties.Field("ReferencePixelsPerUnit", &CanvasScaler::ReferencePixelsPerUnit);
    properties.Field("FallbackScreenDpi", &CanvasScaler::FallbackScreenDpi);
}

float CanvasScaler::ScaleFor(Vector2 screenSize, float dpi) const {
    float scale = 1;
    switch (ScaleMode) {
    case CanvasScaleMode::ConstantPixelSize:
        scale = ScaleFactor;
        break;
    case CanvasScaleMode::ScaleWithScreenSize: {
        // An empty size on either side leaves the scale at 1 and keeps zero and negative values
        // out of the logarithms below.
        if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screenSize.x <= 0 ||
            screenSize.y <= 0) {
            break;
        }
        const float widthScale = screenSize.x / ReferenceResolution.x;
        const float heightScale = screenSize.y / ReferenceResolution.y;
        switch (MatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blended in the logarithm, so that a half match of a screen twice as wide and half as
            // high as the reference keeps the scale at 1.
            const float match = Mathf::Clamp01(MatchWidthOrHeight);
            // At 1600x600 against 800x600 the scales are 2 and 1; a match of 0.5 gives 2^0.5,
            // about 1.41.
            scale = std::exp2(Mathf::Lerp(std::log2(widthScale), std::log2(heightScale), match));
            break;
        }
        case ScreenMatchMode::Expand:
            // For the same screen this gives 1 and a canvas of 1600x600 units, so the reference
            // area still fits; Shrink gives 2 and 800x300 units.
            scale = std::min(widthScale, heightScale);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(widthScale, heightScale);
            break;
        }
        break;
    }
    case CanvasScaleMode::ConstantPhysicalSize: {
        const float density = dpi > 0 ? dpi : FallbackScreenDpi;
        scale = density / 72.0f;
        break;
    }
    }
    // A zero, negative or non-finite result, such as from a ScaleFactor of 0, becomes 1, so
    // callers can divide by it.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

} // namespace korvel
