#pragma once

// Maths in the engine's conventions: left-handed, +Y up, +Z forward; angles in degrees; Euler
// angles applied about Z, then X, then Y and read back in [0, 360). Rotations follow the usual
// right-multiplied column-vector form (q * v), which in these axes turns +Z towards +X about +Y.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace korvel {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

/// Linear RGBA, each channel usually 0..1. Colours from campaigns and templates are sRGB values
/// as authored; the renderer converts.
struct Color {
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// 8-bit RGBA.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

Color32 ToColor32(const Color& color);
Color ToColor(const Color32& color);
Color Lerp(const Color& a, const Color& b, float t);

/// An axis-aligned rectangle; x and y are its minimum corner (bottom-left on screens).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
};

/// An axis-aligned box by centre and half-size.
struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    /// Grows the box to hold `point`.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
};

struct Ray {
    Vector3 origin{0};
    /// Unit length.
    Vector3 direction{0, 0, 1};
    Vector3 At(float distance) const { return origin + direction * distance; }
};

/// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;
    static Plane FromPointNormal(Vector3 point, Vector3 normal);
    /// Distance along the ray to the plane, or nothing when the ray runs parallel or away from it.
    bool Raycast(const Ray& ray, float& enter) const;
    float SignedDistance(Vector3 point) const;
};

namespace Mathf {
inline float Clamp01(float value) {
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}
inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
/// Interpolation factors clamp to 0..1.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where `value` lies between a and b, clamped to 0..1; 0 when a equals b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
/// `value` wrapped into [0, length).
float Repeat(float value, float length);
/// The shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
bool Approximately(float a, float b);
/// Critically damped smoothing towards `target`; `velocity` carries state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
} // namespace Mathf

Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);
/// The unsigned angle between two vectors in degrees; 0 when either is zero.
float Angle(Vector3 from, Vector3 to);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
/// `vector` scaled to unit length, or zero when it is (nearly) zero.
Vector3 SafeNormalize(Vector3 vector);
Vector2 SafeNormalize(Vector2 vector);

/// The rotation of `degrees` applied about Z, then X, then Y.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
/// Euler angles of a rotation, each in [0, 360), such that Euler(EulerAngles(q)) equals q.
Vector3 EulerAngles(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// The rotation that turns +Z to `forward` and +Y as near to `up` as it can; identity for a zero forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
/// The angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);
inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

/// Translation, then rotation, then scale, as a transform's local matrix.
Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point);
Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector);

} // namespace korvel
