#pragma once

#include <cstdint>
#include <vector>

namespace korvel {

class Mesh;

/// A coarser copy of a mesh's triangles over the same vertices.
struct MeshLevel {
    /// The farthest the level strays from the full mesh, in mesh units.
    float error = 0;
    /// Per sub-mesh, three indices a triangle.
    std::vector<std::vector<std::uint32_t>> subMeshes;
};

/// Makes a mesh's levels of detail, each about a third of the triangles of the one before, with
/// their borders kept where they are (so that meshes meeting there show no cracks). Meshes that
/// deform (skinned) or have few triangles get none. Slow for big meshes: run it on a worker.
class MeshSimplifier {
public:
    /// Fewer triangles than this draw as they are.
    static constexpr std::size_t MinimumTriangles = 1024;

    /// Levels from fine to coarse; empty when the mesh should not be simplified.
    static std::vector<MeshLevel> LevelsOf(const Mesh& mesh);
};

} // namespace korvel
