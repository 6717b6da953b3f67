#pragma once

#include "base/Maths.h"
#include "games/brush/FloatBrushType.h"

namespace Korvel {

/// What a new stroke looks like, as the tool panel holds it.
struct BrushSettings {
    korvel::Color color{0, 1, 1, 1};
    /// Scale of the brush shape.
    float scale = 1;
    FloatBrushType shape = FloatBrushType::Capsule;
    float metallic = 0;
    /// 0 shows as 0.5.
    float smoothness = 0.5f;
};

} // namespace Korvel
