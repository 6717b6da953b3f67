#include "engine/render/resources/MeshSimplifier.h"

#include "engine/render/resources/Mesh.h"

#include <meshoptimizer.h>

#include <algorithm>

namespace korvel {
namespace {

// A level kept must lose at least this share of the triangles of the one before.
constexpr float UsefulReduction = 0.75f;
// Coarser than this share of the mesh's size, a level would only be drawn as a speck.
constexpr float LargestRelativeError = 0.05f;
constexpr int MostLevels = 6;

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
        level.error = relative * scale;
        previousError = relative;
        previous = level.subMeshes;
        levels.push_back(std::move(level));
    }
    return levels;
}

} // namespace korvel
