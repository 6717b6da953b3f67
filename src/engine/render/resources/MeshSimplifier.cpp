#include "engine/render/resources/MeshSimplifier.h"

#include "engine/render/resources/Mesh.h"

#include <glm/geometric.hpp>
#include <meshoptimizer.h>

#include <algorithm>

namespace korvel {
namespace {

// A level kept must lose at least this share of the triangles of the one before.
constexpr float UsefulReduction = 0.75f;
// Coarser than this share of the mesh's size, a level would only be drawn as a speck.
constexpr float LargestRelativeError = 0.05f;
constexpr int MostLevels = 6;

Vector3 FaceOf(const std::vector<Vector3>& positions, const std::uint32_t* corner) {
    const Vector3& a = positions[corner[0]];
    return glm::cross(positions[corner[1]] - a, positions[corner[2]] - a);
}

/// Per vertex, the way the full mesh's surface faces there (its faces' normals, by area).
std::vector<Vector3> SurfaceNormals(const Mesh& mesh) {
    const std::vector<Vector3>& positions = mesh.Vertices();
    std::vector<Vector3> normals(positions.size(), Vector3(0));
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        const std::vector<std::uint32_t>& indices = mesh.Triangles(i);
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector3 face = FaceOf(positions, &indices[t]);
            for (std::size_t corner = t; corner < t + 3; ++corner) {
                normals[indices[corner]] += face;
            }
        }
    }
    return normals;
}

/// The simplifier now and then leaves a thin triangle turned over (on ruled, nearly flat
/// stretches most): it would show its back where the surface shows its front, as a speck.
/// Such a triangle is turned back to face as the surface around its corners does.
void TurnBackFlipped(const std::vector<Vector3>& positions, const std::vector<Vector3>& surface,
                     std::vector<std::uint32_t>& indices) {
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vector3 around = surface[indices[t]] + surface[indices[t + 1]] + surface[indices[t + 2]];
        if (glm::dot(FaceOf(positions, &indices[t]), around) < 0) {
            std::swap(indices[t + 1], indices[t + 2]);
        }
    }
}

} // namespace

std::vector<MeshLevel> MeshSimplifier::LevelsOf(const Mesh& mesh) {
    std::vector<MeshLevel> levels;
    const std::vector<Vector3>& positions = mesh.Vertices();
    std::size_t triangles = 0;
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        triangles += mesh.Triangles(i).size() / 3;
    }
    if (!mesh.BoneWeights().empty() || positions.empty() || triangles < MinimumTriangles) {
        return levels;
    }
    const auto* floats = reinterpret_cast<const float*>(positions.data());
    const float scale = meshopt_simplifyScale(floats, positions.size(), sizeof(Vector3));
    const std::vector<Vector3> surface = SurfaceNormals(mesh);

    std::vector<std::vector<std::uint32_t>> previous;
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        previous.push_back(mesh.Triangles(i));
    }
    float previousError = 0;
    while (static_cast<int>(levels.size()) < MostLevels) {
        MeshLevel level;
        std::size_t before = 0, after = 0;
        float worst = 0;
        for (const auto& indices : previous) {
            std::vector<std::uint32_t> simplified(indices.size());
            const std::size_t target = indices.size() / 9 * 3;
            float error = 0;
            simplified.resize(meshopt_simplify(simplified.data(), indices.data(), indices.size(), floats,
                                               positions.size(), sizeof(Vector3), target,
                                               LargestRelativeError, meshopt_SimplifyLockBorder, &error));
            before += indices.size();
            after += simplified.size();
            worst = std::max(worst, error);
            level.subMeshes.push_back(std::move(simplified));
        }
        // Each level is simplified from the one before, so their errors add up.
        const float relative = previousError + worst;
        if (after > before * UsefulReduction || after == 0 || relative > LargestRelativeError) {
            break;
        }
        previous = level.subMeshes;
        for (auto& indices : level.subMeshes) {
            TurnBackFlipped(positions, surface, indices);
        }
        level.error = relative * scale;
        previousError = relative;
        levels.push_back(std::move(level));
    }
    return levels;
}

} // namespace korvel
