#pragma once

#include "base/Maths.h"

#include <functional>
#include <vector>

namespace PlunSoccer {

/// The tuning of a kick from a swipe (the swipe checker's fields, after its scale adaptation).
struct SwipeTuning {
    float forceCap = 9;
    float forceMultiplier = 30;
    float maxCurve = 10;
    float curveMultiplier = 1;
    float upPowerMultiplier = 0.3f;
};

/// A swipe's samples in screen pixels (y up) turned into a kick. `screenToWorld` is the main
/// camera's screen-to-world point of (x, y, depth).
class SwipeShot {
public:
    using ScreenToWorld = std::function<korvel::Vector3(korvel::Vector3 screen)>;

    /// The impulse of a kick: its strength from the swipe's length in the world and its fastest
    /// step, its direction the swipe's own on the ground plane (perpendicular to `up`), lifted
    /// along `up`.
    static korvel::Vector3 Power(const std::vector<korvel::Vector2>& samples, korvel::Vector3 up,
                                 const SwipeTuning& tuning, const ScreenToWorld& screenToWorld);
    /// The sideways acceleration of a kick, along world x: the swipe's farthest bend from its
    /// chord, positive when it bends to the left. A swipe that ends where it began has none.
    static korvel::Vector3 Curve(const std::vector<korvel::Vector2>& samples, const SwipeTuning& tuning);
};

} // namespace PlunSoccer
