#pragma once

#include "engine/render/components/Renderer.h"

namespace korvel {

/// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter final : public Component {
public:
    static void Describe(Properties<MeshFilter>& properties);

    std::shared_ptr<Mesh> SharedMesh;

    /// This filter's own copy of its mesh, made on first use and kept in SharedMesh.
    std::shared_ptr<Mesh> GetMesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { SharedMesh = std::move(mesh); }

private:
    const Mesh* ownCopy = nullptr;
};

/// Draws its object's MeshFilter mesh: sub-mesh i with material i.
class MeshRenderer final : public Renderer {
public:
    static void Describe(Properties<MeshRenderer>& properties);

    Bounds LocalBounds() const override;
    void Collect(DrawCollector& collector) override;
};

} // namespace korvel
