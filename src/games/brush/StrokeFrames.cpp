/*
 * Turns a row of stroke points into one matrix per point. Facing gives each segment a rotation,
 * and Build limits its turn against the frame before it.
 */
#include "games/brush/StrokeFrames.h"

namespace Korvel {

using korvel::Matrix4;
using korvel::Quaternion;
using korvel::Vector3;

namespace {

constexpr Vector3 Up{0, 1, 0};
constexpr float VerticalDegrees = 15;
constexpr float MaxTurnDegrees = 20;

Quaternion Facing(const Vector3& direction) {
    Quaternion rotation = korvel::LookRotation(direction, Up);
    // Near vertical, the heading is unstable, so its turn about the up axis is taken out again.
    if (korvel::Angle(direction, Up) < VerticalDegrees) {
        const float heading = korvel::EulerAngles(rotation).y;
        rotation = glm::inverse(korvel::AngleAxis(heading, Up)) * rotation;
    }
    return rotation;
}

} // namespace

std::vector<Matrix4> StrokeFrames::Build(std::span<const Vector3> points, const Matrix4& worldToLocal,
                                         Quaternion& previousRotation) {
    const std::size_t n = points.size();
    std::vector<Matrix4> frames(n, Matrix4(1));
    if (n < 2) {
        return frames;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Quaternion rotation = Facing(points[i] - points[i + 1]);
        // A 30 degree turn becomes 15, and the next frame is compared with that halved rotation.
        // Index 0 has no neighbour in this row and takes its full rotation.
        if (i > 0 && korvel::Angle(previousRotation, rotation) > MaxTurnDegrees) {
            rotation = korvel::Slerp(previousRotation, rotation, 0.5f);
        }
        previousRotation = rotation;
        frames[i] = worldToLocal * korvel::TRS(points[i], rotation, Vector3(1));
    }
    frames[n - 1] = frames[n - 2];
    return frames;
}

} // namespace Korvel
