#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The 3-D brush's drawings, as kept in memory. Members in the order their object graph
// (FloatBrushDrawingGraph.h) writes them.
namespace Korvel {

struct SerializableVec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    SerializableVec3() = default;
    explicit SerializableVec3(const glm::vec3& vector) : x(vector.x), y(vector.y), z(vector.z) {}
    glm::vec3 ToVector3() const { return {x, y, z}; }
};

struct SerializableMatrix {
    /// Matrix[row][column].
    std::array<std::array<float, 4>, 4> Matrix{};

    SerializableMatrix() = default;
    explicit SerializableMatrix(const glm::mat4& matrix);
    glm::mat4 ToMatrix4x4() const;
};

/// One sample of a stroke.
struct FloatBrushSection {
    /// World position of the sample.
    SerializableVec3 Point;
    /// The stroke object's local-to-world matrix when the sample was taken.
    SerializableMatrix Matrix;
};

struct FloatBrushStroke {
    /// Colour, 0..1; alpha is not kept (a rebuilt stroke is opaque).
    float Red = 0;
    float Green = 0;
    float Blue = 0;
    float BrushSize = 0;
    /// Capsule 0, Torus 1, Cube 2, Flower 3, Gear 4, Star 5.
    int BrushType = 0;
    float BrushMetallic = 0;
    float BrushSmoothness = 0;
    /// Newest first. Sections may be shared between strokes; the file keeps the sharing.
    std::vector<std::shared_ptr<FloatBrushSection>> Sections;
    /// The stroke object's pose relative to the brush's object; Euler angles in degrees.
    SerializableVec3 LocalPosition;
    SerializableVec3 LocalEulers;

    FloatBrushStroke() = default;
    FloatBrushStroke(const glm::vec4& color, float brushSize, int brushType, float metallic, float smoothness,
                     const glm::vec3& localPosition, const glm::vec3& localEulers,
                     std::vector<std::shared_ptr<FloatBrushSection>> sections);
};

struct FloatBrushDrawing {
    /// The name it was last saved under; none before the first save.
    std::optional<std::string> Name;
    /// Oldest first.
    std::vector<std::shared_ptr<FloatBrushStroke>> Strokes;
};

} // namespace Korvel
