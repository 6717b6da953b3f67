#pragma once

#include "engine/scene/Enum.h"

namespace Korvel {

/// The brush's cross-sections, as stored in drawings.
KORVEL_ENUM(FloatBrushType, Capsule = 0, Torus = 1, Cube = 2, Flower = 3, Gear = 4, Star = 5)

/// Whether a stored number names one of the shapes.
constexpr bool IsFloatBrushType(int value) {
    return value >= static_cast<int>(FloatBrushType::Capsule) &&
           value <= static_cast<int>(FloatBrushType::Star);
}

} // namespace Korvel
