#pragma once

#include "games/brush/FloatBrushType.h"

#include <memory>
#include <string_view>

namespace korvel {
class Mesh;
}

namespace Korvel {

/// The brush's six shapes, built-in meshes made once per engine. Each is an open cap that bulges
/// towards +Z from a rim in the XY plane: the rim is the profile a stroke sweeps, the cap closes
/// its ends. At scale 1 a shape is about 16 mm across; every rim is point-symmetric, so the
/// reflected cap at a stroke's start meets its tube.
class BrushShapes {
public:
    /// The resource path of a shape ("FloatBrush/Brushes/halfball", ...).
    static std::string_view ResourcePath(FloatBrushType type);
    /// A copy of the shape that the caller may change; null for a number that is no shape.
    static std::shared_ptr<korvel::Mesh> Load(FloatBrushType type);
};

} // namespace Korvel
