#pragma once

#include "base/Maths.h"

#include <span>
#include <vector>

namespace Korvel {

/// The frames of a stroke's sections: each looks along the stroke from the older sample to its
/// own, keeping world up. Segments within 15 degrees of straight up lose their heading (so a
/// vertical line does not spin with small sideways drift), and a turn of more than 20 degrees
/// between neighbouring frames is halved. The oldest section copies its neighbour's frame.
class StrokeFrames {
public:
    /// Frames for `points` (world positions, newest first, at least two), each given in the
    /// stroke object's space through `worldToLocal`. `previousRotation` carries the last frame's
    /// rotation between calls, as the brush keeps it.
    static std::vector<korvel::Matrix4> Build(std::span<const korvel::Vector3> points,
                                              const korvel::Matrix4& worldToLocal,
                                              korvel::Quaternion& previousRotation);
};

} // namespace Korvel
