/*
 * Turns the recorded points of a swipe into two vectors: an impulse from its ends and fastest
 * step, and a sideways acceleration from its bend. Both functions depend on their arguments alone
 * and expect the samples in the order they were drawn.
 */
#include "games/soccer/SwipeShot.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>

namespace PlunSoccer {

using korvel::Vector2;
using korvel::Vector3;

Vector3 SwipeShot::Power(const std::vector<Vector2>& samples, Vector3 up, const SwipeTuning& tuning,
                         const ScreenToWorld& screenToWorld) {
    if (samples.empty()) {
        return Vector3(0);
    }
    const Vector2 start = samples.front();
    const Vector2 end = samples.back();
    const Vector3 a = screenToWorld({end.x, end.y, -1});
    const Vector3 b = screenToWorld({start.x, start.y, -1});
    // The difference runs from start to end, and the minus sign turns it round for points taken at
    // depth -1.
    Vector3 direction = (a - b) * -tuning.forceMultiplier;
    if (glm::length(direction) > tuning.forceCap) {
        direction = glm::normalize(direction) * tuning.forceCap;
    }
    float fastestStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        fastestStep = std::max(fastestStep, glm::distance(samples[i - 1], samples[i]));
    }
    const float length = glm::length(direction);
    // Samples carry no times, so the longest gap between neighbours stands for speed. A gap of 30
    // pixels gives 6; with a world length of 4 the strength stays 6, with 8 it becomes 8. Both
    // values are capped, so strength never exceeds forceCap.
    float strength = std::min(fastestStep / 5, tuning.forceCap);
    if (length > strength) {
        strength = length;
    }
    korvel::Log::Info("Swipe speed: {} worldDir mag: {}", strength, length);
    // The projection is not normalised again, so any part of the direction along up is lost from
    // the flat push.
    const Vector3 flat = korvel::ProjectOnPlane(korvel::SafeNormalize(direction), up);
    return flat * strength + up * (strength * tuning.upPowerMultiplier);
}

Vector3 SwipeShot::Curve(const std::vector<Vector2>& samples, const SwipeTuning& tuning) {
    if (samples.size() < 2) {
        return Vector3(0);
    }
    const Vector2 s = samples.front();
    const Vector2 e = samples.back();
    const float chord = glm::distance(s, e);
    if (chord <= 0) {
        // No chord to bend from: a straight kick.
        return Vector3(0);
    }
    float farthest = 0;
    Vector2 bend = s;
    for (const Vector2 p : samples) {
        // Distance of p from the line through s and e. For s (0, 0), e (0, 100) and p (-20, 50) it
        // is 2000 / 100 = 20, which the default tuning caps to 10.
        const float distance =
            std::abs((e.y - s.y) * p.x - (e.x - s.x) * p.y + e.x * s.y - e.y * s.x) / chord;
        if (distance > farthest) {
            farthest = distance;
            bend = p;
        }
    }
    const float curve = std::min(farthest * tuning.curveMultiplier, tuning.maxCurve);
    // The cross product's sign gives the side: the same points yield 2000, so the bend is to the
    // left and the result is +10.
    const bool left = (e.x - s.x) * (bend.y - s.y) - (bend.x - s.x) * (e.y - s.y) > 0;
    return {left ? curve : -curve, 0, 0};
}

} // namespace PlunSoccer
