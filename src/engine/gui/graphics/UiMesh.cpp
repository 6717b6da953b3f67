/*
 * Builds the vertex and index lists that graphics draw from, and tints vertex colours. Each shape
 * takes the vertex count before appending as its base index, so shapes share no vertices and a
 * part can hold many of them.
 */
#include "engine/gui/graphics/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace korvel {

// Adds no indices: the caller keeps the returned index and writes its own triangles.
std::uint32_t UiMeshPart::AddVertex(const UiVertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UiMeshPart::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

void UiMeshPart::AddQuad(const UiVertex (&corners)[4]) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
    // Splits the quad along the first-to-third corner diagonal: with 8 vertices present, the
    // triangles are 8, 9, 10 and 8, 10, 11.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void UiMeshPart::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
    const UiVertex corners[4] = {
        {{min.x, min.y, 0}, {uvMin.x, uvMin.y}, color},
        {{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color},
        {{max.x, max.y, 0}, {uvMax.x, uvMax.y}, color},
        {{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color},
    };
    AddQuad(corners);
}

Color32 MultiplyColor(Color32 color, const Color& by) {
    auto channel = [](std::uint8_t value, float factor) {
        // Clamping the factor keeps the result within a byte; 255 by 0.5 gives 127.5, rounded to
        // 128.
        const float scaled = static_cast<float>(value) * std::clamp(factor, 0.0f, 1.0f);
        return static_cast<std::uint8_t>(std::lround(scaled));
    };
    return {channel(color.r, by.r), channel(color.g, by.g), channel(color.b, by.b), channel(color.a, by.a)};
}

} // namespace korvel
