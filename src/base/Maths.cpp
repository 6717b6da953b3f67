/*
 * Does the vector, rotation, colour and box arithmetic without keeping state; the velocity of
 * SmoothDamp lives with the caller. SafeNormalize turns a near-zero vector into exact zero, which
 * AngleAxis, LookRotation and FromToRotation test for in order to return identity. Euler and
 * EulerAngles rely on the same axis order, so they must change together.
 */
#include "base/Maths.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace korvel {

Color32 ToColor32(const Color& c) {
    // Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to 128.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color ToColor(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Rebuilds centre and half-size from the corners. A default box is a point at the origin, so the
// origin stays inside as it grows.
void Bounds::Encapsulate(Vector3 point) {
    const Vector3 low = glm::min(Min(), point);
    const Vector3 high = glm::max(Max(), point);
    center = (low + high) * 0.5f;
    extents = (high - low) * 0.5f;
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

bool Bounds::Contains(Vector3 p) const {
    const Vector3 low = Min(), high = Max();
    return p.x >= low.x && p.y >= low.y && p.z >= low.z && p.x <= high.x && p.y <= high.y && p.z <= high.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Plane Plane::FromPointNormal(Vector3 point, Vector3 normal) {
    // A unit normal puts distance in the units of the point: point (0, 3, 0) with normal (0, 2, 0)
    // gives normal (0, 1, 0) and distance -3.
    const Vector3 n = SafeNormalize(normal);
    return {n, -glm::dot(n, point)};
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float height = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-7f) {
        enter = 0;
        return false;
    }
    // From (0, 5, 0) straight down to the plane y = 0, along is -1 and height is -5, so enter is
    // 5. A plane behind the origin leaves enter negative and returns false.
    enter = height / along;
    return enter > 0;
}

float Plane::SignedDistance(Vector3 point) const {
    return glm::dot(normal, point) + distance;
}

namespace Mathf {

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0;
    }
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float value, float length) {
    if (length <= 0) {
        return 0;
    }
    // Floor rounds down, so negative values wrap upwards: -30 with length 360 gives -30 + 360 =
    // 330.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The sum is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value; its tiny floor lets two zeros pass the strict
    // comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-30f * 8);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays within 0..1 for x of zero or more, so a long frame cannot
    // make the motion blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed. The target is shifted to match, while the overshoot test
    // below uses the real one.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float shiftedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = shiftedTarget + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        // Also reached when current already equals target and result is not above it; velocity
        // ends at 0.
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

} // namespace Mathf

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 delta = target - current;
    const float length = glm::length(delta);
    if (length <= maxDistance || length == 0) {
        return target;
    }
    return current + delta / length * maxDistance;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

float Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0;
    }
    // Rounding can push the cosine just past 1, where acos returns NaN.
    const float cosine = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float unsignedAngle = Angle(from, to);
    // +Z to +X about +Y gives +90 and the reverse gives -90; exactly opposite vectors have a zero
    // cross product and count as +180.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    const float squared = glm::dot(planeNormal, planeNormal);
    if (squared < 1e-15f) {
        return vector;
    }
    return vector - planeNormal * (glm::dot(vector, planeNormal) / squared);
}

Vector3 SafeNormalize(Vector3 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vector3(0);
}

Vector2 SafeNormalize(Vector2 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vector2(0);
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = SafeNormalize(axis);
    if (unit == Vector3(0)) {
        return Identity();
    }
    return glm::angleAxis(degrees * Deg2Rad, unit);
}

Quaternion Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Vector3 EulerAngles(Quaternion rotation) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
    // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z) (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int column) { return m[column][row]; };
    const float sinX = Mathf::Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same line, so z stays 0 and y
        // takes the whole turn: (90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    auto wrap = [](float radians) {
        float degrees = Mathf::Repeat(radians * Rad2Deg, 360.0f);
        // A tiny negative angle wraps to almost 360 and is reported as 0.
        return degrees >= 359.9999f ? 0.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = SafeNormalize(forward);
    if (f == Vector3(0)) {
        return Identity();
    }
    Vector3 right = SafeNormalize(glm::cross(up, f));
    if (right == Vector3(0)) {
        // Up runs along forward: pick any perpendicular right.
        right = SafeNormalize(glm::cross(std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f));
    }
    const Vector3 trueUp = glm::cross(f, right);
    // The columns are the images of +X, +Y and +Z; in this order the determinant is +1, as
    // quat_cast needs.
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = SafeNormalize(from), b = SafeNormalize(to);
    if (a == Vector3(0) || b == Vector3(0)) {
        return Identity();
    }
    return glm::rotation(a, b);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Rotations within roughly 0.16 degrees count as equal, which makes RotateTowards finish
    // exactly on its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0) {
        return to;
    }
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts on a
    // point before rotation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1);
    return m;
}

Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point) {
    const Vector4 p = matrix * Vector4(point, 1);
    // Only a projective result needs the division; with w at 0 it is skipped and x, y, z are
    // returned as they are.
    return p.w != 0 && p.w != 1 ? Vector3(p) / p.w : Vector3(p);
}

Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector) {
    // A w of 0 leaves out the translation; rotation and scale still apply, so the length can
    // change.
    return Vector3(matrix * Vector4(vector, 0));
}

} // namespace korvel
