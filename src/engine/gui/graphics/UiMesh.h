#pragma once

#include "base/Maths.h"
#include "engine/render/SpriteBatch.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace korvel {

class Material;
class Texture;

/// Triangles of one texture and material, in the graphic's own space (pivot at the origin).
struct UiMeshPart {
    /// Null draws white.
    std::shared_ptr<Texture> texture;
    /// Null draws with the graphic's material.
    std::shared_ptr<Material> material;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// A quad from `min` to `max` with texture coordinates `uvMin` to `uvMax`.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);
    /// A quad from four corners: bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UiVertex (&corners)[4]);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    std::uint32_t AddVertex(const UiVertex& vertex);
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

/// What a graphic draws: usually one part; text with a caret, two.
using UiMesh = std::vector<UiMeshPart>;

Color32 MultiplyColor(Color32 color, const Color& by);

} // namespace korvel
