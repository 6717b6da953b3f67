#pragma once

#include "engine/render/components/Renderer.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace korvel {

/// Draws a mesh deformed by bones: each vertex follows up to four bones by its weights, from the
/// mesh's bind poses to the bones' current world poses. Skinning runs on the CPU once a frame,
/// when a bone moved; the result is drawn in world space (and casts shadows like any mesh).
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(Properties<SkinnedMeshRenderer>& properties);

    std::shared_ptr<Mesh> SharedMesh;
    /// One per bind pose of the mesh, in the same order.
    std::vector<Handle<GameObject>> Bones;
    /// The bone the bounds follow; the renderer's own object when empty.
    Handle<GameObject> RootBone;

    Bounds WorldBounds() const override;
    void Collect(DrawCollector& collector) override;

    /// The deformed mesh of the last frame (world space); null before the first draw.
    const std::shared_ptr<Mesh>& SkinnedMesh() const { return skinned; }
    /// Skins now if a bone moved since the last time.
    void UpdateSkin();

private:
    std::shared_ptr<Mesh> skinned;
    const Mesh* skinnedFrom = nullptr;
    std::vector<std::uint64_t> boneVersions;
    Bounds skinnedBounds;
    bool haveBounds = false;
};

} // namespace korvel
