#pragma once

// A mesh for the render tests and benchmarks: a grid of many small, smoothly curving triangles.

#include "engine/render/resources/Mesh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace korvel::testing {

/// `cells` x `cells` quads (two triangles each), the vertex of grid point (u, v), both 0 to 1, at
/// `place(u, v)` with the UV (u, v); normals follow the shape.
inline std::shared_ptr<Mesh> BumpyGrid(int cells, const std::function<Vector3(float u, float v)>& place) {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    for (int y = 0; y <= cells; ++y) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(y) / cells;
            positions.push_back(place(u, v));
            uvs.push_back({u, v});
        }
    }
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            const std::uint32_t i = y * (cells + 1) + x;
            indices.insert(indices.end(), {i, i + cells + 1, i + cells + 2, i, i + cells + 2, i + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(positions));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace korvel::testing
