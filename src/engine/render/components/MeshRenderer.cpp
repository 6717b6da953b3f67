/*
 * Pairs a mesh holder with the renderer that draws it: MeshRenderer looks up the MeshFilter on its
 * object for both its bounds and its draws.
 */
#include "engine/render/components/MeshRenderer.h"

#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"

namespace korvel {

void MeshFilter::Describe(Properties<MeshFilter>& properties) {
    properties.Field("Mesh", &MeshFilter::SharedMesh);
}

// `ownCopy` marks the mesh made here and is only compared. Assigning another SharedMesh makes the
// next call copy again, so edits don't reach other users of that mesh.
std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    if (!SharedMesh) {
        SharedMesh = std::make_shared<Mesh>();
        ownCopy = SharedMesh.get();
        return SharedMesh;
    }
    if (SharedMesh.get() != ownCopy) {
        auto copy = std::make_shared<Mesh>(*SharedMesh);
        copy->SetName(SharedMesh->Name() + " Instance");
        SharedMesh = copy;
        ownCopy = copy.get();
    }
    return SharedMesh;
}

void MeshRenderer::Describe(Properties<MeshRenderer>& properties) {
    properties.Include<Renderer>();
}

Bounds MeshRenderer::LocalBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter && filter->SharedMesh ? filter->SharedMesh->GetBounds() : Bounds{};
}

void MeshRenderer::Collect(DrawCollector& collector) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh || SharedMaterials.empty()) {
        return;
    }
    Mesh& mesh = *filter->SharedMesh;
    const Matrix4& world = transform().LocalToWorld();
    // Counts at least one sub-mesh. Those without a material are skipped: three sub-meshes with
    // two materials draw 0 and 1.
    const int subMeshes = std::max(1, mesh.SubMeshCount());
    for (int i = 0; i < subMeshes && i < static_cast<int>(SharedMaterials.size()); ++i) {
        if (Material* material = SharedMaterials[static_cast<std::size_t>(i)].get()) {
            collector.Add(mesh, i, *material, world, *this);
        }
    }
}

} // namespace korvel
