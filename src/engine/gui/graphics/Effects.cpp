/*
 * Mesh effects that put tinted, shifted copies of a graphic's triangles behind the originals.
 * Graphic::Mesh calls ModifyMesh on the freshly built mesh and mixes AddMeshInputs into its key,
 * so a changed setting leads to a rebuild. Shadow and Outline differ only in the offsets they pass
 * to AddCopies.
 */
#include "engine/gui/graphics/Effects.h"

#include "engine/gui/core/ChangeKey.h"

namespace korvel {

void Shadow::Describe(Properties<Shadow>& properties) {
    properties.Field("EffectColor", &Shadow::EffectColor).Hint("Color");
    properties.Field("EffectDistance", &Shadow::EffectDistance);
    properties.Field("UseGraphicAlpha", &Shadow::UseGraphicAlpha);
}

// A field that alters the copies must be added here, or changing it leaves the old mesh in place.
// Outline inherits this list.
void Shadow::AddMeshInputs(ChangeKey& key) const {
    key.Add(EffectColor).Add(EffectDistance).Add(UseGraphicAlpha);
}

void Shadow::AddCopies(UiMesh& mesh, const std::vector<Vector2>& offsets) const {
    const Color32 shade = ToColor32(EffectColor);
    for (UiMeshPart& part : mesh) {
        // Copied because the part's own vectors are replaced at the end of the loop.
        const std::vector<UiVertex> original = part.vertices;
        const std::vector<std::uint32_t> originalIndices = part.indices;
        std::vector<UiVertex> vertices;
        std::vector<std::uint32_t> indices;
        vertices.reserve(original.size() * (offsets.size() + 1));
        for (Vector2 offset : offsets) {
            // Indices count from the part's first vertex, so each copy's are shifted by the
            // vertices already there: with 4 vertices, index 2 of the second copy becomes 6.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (UiVertex vertex : original) {
                vertex.position += Vector3(offset, 0);
                Color32 color = shade;
                if (UseGraphicAlpha) {
                    // Multiplied as int before narrowing: a shade alpha of 128 over a vertex alpha
                    // of 200 gives 100.
                    color.a = static_cast<std::uint8_t>(shade.a * vertex.color.a / 255);
                }
                vertex.color = color;
                vertices.push_back(vertex);
            }
            for (std::uint32_t index : originalIndices) {
                indices.push_back(base + index);
            }
        }
        // The originals go in last, because later triangles of a part are drawn over earlier ones.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), original.begin(), original.end());
        for (std::uint32_t index : originalIndices) {
            indices.push_back(base + index);
        }
        part.vertices = std::move(vertices);
        part.indices = std::move(indices);
    }
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    AddCopies(mesh, {EffectDistance});
}

void Outline::Describe(Properties<Outline>& properties) {
    properties.Include<Shadow>();
}

void Outline::ModifyMesh(UiMesh& mesh) {
    const Vector2 d = EffectDistance;
    // A distance of (1, -1) gives (1, -1), (1, 1), (-1, -1) and (-1, 1), so each part ends up with
    // five times its vertices.
    AddCopies(mesh, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
}

} // namespace korvel
