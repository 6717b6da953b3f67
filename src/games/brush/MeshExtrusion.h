#pragma once

#include "base/Maths.h"

#include <array>
#include <span>
#include <vector>

namespace korvel {
class Mesh;
}

namespace Korvel::Utils {

/// Sweeps a small open mesh (a brush shape) along a row of matrices: each border edge of the
/// shape becomes a band of quads along the sweep, and the shape's own triangles close both ends.
class MeshExtrusion {
public:
    struct Edge {
        /// The two corners, in the winding order of the triangle that made the edge.
        std::array<int, 2> vertexIndex{0, 0};
        /// The triangles on the two sides (triangle numbers); equal when only one uses the edge.
        std::array<int, 2> faceIndex{0, 0};
    };

    /// Every edge of a triangle list once, with the triangles on its sides, in creation order.
    static std::vector<Edge> BuildEdges(int vertexCount, std::span<const std::uint32_t> triangleArray);
    /// The edges of `mesh` that only one triangle uses.
    static std::vector<Edge> BuildManifoldEdges(const korvel::Mesh& mesh);
    /// Rebuilds `extrudedMesh` as the sweep of `srcMesh` along `extrusion` (ring 0 and the first
    /// cap at extrusion[0]; the second cap is the point reflection of the shape at the last
    /// matrix, moved by -2 x `firstCapDiff`). `edges` normally come from BuildManifoldEdges,
    /// computed once. Fails, leaving the target as it was, when an edge names a vertex outside the
    /// shape, the shape lacks a texture coordinate per vertex, or both meshes are one.
    static bool ExtrudeMesh(const korvel::Mesh& srcMesh, korvel::Mesh& extrudedMesh,
                            std::span<const korvel::Matrix4> extrusion, std::span<const Edge> edges,
                            bool invertFaces, korvel::Vector3 firstCapDiff);
};

} // namespace Korvel::Utils
