/*
 * Deforms a mesh on the CPU and draws the result. Collect calls UpdateSkin, which compares
 * transform versions with those of the last run, blends bone matrices per vertex when something
 * differs, and writes world-space vertices into a private copy of the mesh. That copy's bounds
 * then serve WorldBounds, and Collect submits its sub-meshes with an identity matrix.
 */
#include "engine/render/components/SkinnedMeshRenderer.h"

#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace korvel {

void SkinnedMeshRenderer::Describe(Properties<SkinnedMeshRenderer>& properties) {
    properties.Include<Renderer>();
    properties.Field("Mesh", &SkinnedMeshRenderer::SharedMesh);
    properties.Field("Bones", &SkinnedMeshRenderer::Bones);
    properties.Field("RootBone", &SkinnedMeshRenderer::RootBone);
}

void SkinnedMeshRenderer::UpdateSkin() {
    if (!SharedMesh) {
        return;
    }
    const Mesh& source = *SharedMesh;
    const std::vector<Matrix4>& bindPoses = source.BindPoses();
    const std::vector<BoneWeight>& weights = source.BoneWeights();
    std::vector<std::uint64_t> versions;
    versions.reserve(Bones.size() + 1);
    // The renderer's own transform comes first because unweighted vertices follow it. A missing
    // bone counts as version 0, and a change in the number of bones changes the list's length, so
    // both show up in the comparison.
    versions.push_back(transform().WorldVersion());
    for (const Handle<GameObject>& bone : Bones) {
        versions.push_back(bone ? bone->transform().WorldVersion() : 0);
    }
    if (skinned && skinnedFrom == &source && versions == boneVersions) {
        return;
    }
    boneVersions = std::move(versions);
    skinnedFrom = &source;

    // Each bone's matrix takes a vertex from the mesh's bind space to the world.
    const Matrix4& own = transform().LocalToWorld();
    // Starts every entry at the renderer's own matrix, which stays in place for a bind pose whose
    // bone is missing or empty.
    std::vector<Matrix4> matrices(bindPoses.size(), own);
    for (std::size_t i = 0; i < bindPoses.size(); ++i) {
        if (i < Bones.size() && Bones[i]) {
            matrices[i] = Bones[i]->transform().LocalToWorld() * bindPoses[i];
        }
    }
    const std::vector<Vector3>& vertices = source.Vertices();
    const std::vector<Vector3>& normals = source.Normals();
    const std::vector<Vector4>& tangents = source.Tangents();
    const bool weighted = weights.size() == vertices.size() && !matrices.empty();
    std::vector<Vector3> outVertices(vertices.size());
    std::vector<Vector3> outNormals(normals.size());
    std::vector<Vector4> outTangents(tangents.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        Matrix4 blend(0);
        if (weighted) {
            float total = 0;
            for (int k = 0; k < 4; ++k) {
                const float w = weights[v].weights[static_cast<std::size_t>(k)];
                const int bone = weights[v].bones[static_cast<std::size_t>(k)];
                if (w > 0 && bone >= 0 && static_cast<std::size_t>(bone) < matrices.size()) {
                    blend += matrices[static_cast<std::size_t>(bone)] * w;
                    total += w;
                }
            }
            // Dividing by the weight actually used makes up for skipped influences: if only 0.5
            // and 0.3 count, the sum is scaled by 1 / 0.8 = 1.25. With no usable influence the
            // vertex follows the renderer's own transform.
            blend = total > 0 ? blend * (1.0f / total) : own;
        } else {
            blend = own;
        }
        outVertices[v] = Vector3(blend * Vector4(vertices[v], 1));
        if (v < normals.size()) {
            // A w of 0 leaves out the translation; normalising undoes length changes from scaling
            // and blending.
            outNormals[v] = SafeNormalize(Vector3(blend * Vector4(normals[v], 0)));
        }
        if (v < tangents.size()) {
            // Only xyz is a direction to transform; w is carried over unchanged.
            outTangents[v] =
                Vector4(SafeNormalize(Vector3(blend * Vector4(Vector3(tangents[v]), 0))), tangents[v].w);
        }
    }
    if (!skinned) {
        skinned = std::make_shared<Mesh>(source);
        skinned->SetName(source.Name() + " (skinned)");
        skinned->MarkDynamic();
    } else if (skinned->VertexCount() != source.VertexCount() ||
               skinned->SubMeshCount() != source.SubMeshCount()) {
        // A new copy is needed when the counts differ, since the data taken over from the old
        // source belongs to its vertices and sub-meshes.
        skinned = std::make_shared<Mesh>(source);
        skinned->MarkDynamic();
    }
    skinned->SetVertices(std::move(outVertices));
    if (!normals.empty()) {
        skinned->SetNormals(std::move(outNormals));
    }
    if (!tangents.empty()) {
        skinned->SetTangents(std::move(outTangents));
    }
    skinned->RecalculateBounds();
    skinnedBounds = skinned->GetBounds();
    haveBounds = true;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (haveBounds) {
        return skinnedBounds;
    }
    // Before the first skinning, the undeformed mesh's box placed at the root bone stands in.
    const Bounds local = SharedMesh ? SharedMesh->GetBounds() : Bounds{};
    const Transform& root = RootBone ? RootBone->transform() : transform();
    return TransformBounds(local, root.LocalToWorld());
}

void SkinnedMeshRenderer::Collect(DrawCollector& collector) {
    UpdateSkin();
    if (!skinned) {
        return;
    }
    const int subMeshes = std::max(1, skinned->SubMeshCount());
    for (int i = 0; i < subMeshes && i < static_cast<int>(SharedMaterials.size()); ++i) {
        if (Material* material = SharedMaterials[static_cast<std::size_t>(i)].get()) {
            // The vertices are already in world space, so the object's matrix must not be applied
            // again.
            collector.Add(*skinned, i, *material, Matrix4(1), *this);
        }
    }
}

} // namespace korvel
