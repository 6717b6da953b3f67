/*
 * Registers two hooks that join physics to the renderer. The provider wraps the mesh of an
 * object's MeshFilter as a triangle source, and the maker picks a collider by primitive type. Both
 * go into setters of other classes, so they take effect only once ConnectRendererShapes has run.
 */
#include "engine/physics/RendererShapes.h"

#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Mesh.h"
#include "engine/scene/GameObject.h"

namespace korvel {
namespace {

/// A drawn mesh's triangles as the physics world reads them; keeps the mesh alive.
class MeshTriangles final : public TriangleSource {
public:
    // Members are built in declaration order, so mesh is set before indices reads it. It must be
    // this->mesh there, because the parameter of the same name has already been moved from.
    explicit MeshTriangles(std::shared_ptr<const Mesh> mesh)
        : mesh(std::move(mesh)), indices(this->mesh->AllTriangles()) {}

    std::span<const Vector3> CollisionPositions() const override { return mesh->Vertices(); }
    std::span<const std::uint32_t> CollisionIndices() const override { return indices; }

private:
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::uint32_t> indices;
};

void AddPrimitiveCollider(GameObject& object, PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube:
        object.AddComponent<BoxCollider>();
        break;
    case PrimitiveType::Sphere:
        object.AddComponent<SphereCollider>();
        break;
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder:
        object.AddComponent<CapsuleCollider>();
        break;
    case PrimitiveType::Plane:
    case PrimitiveType::Quad:
        object.AddComponent<MeshCollider>();
        break;
    }
}

} // namespace

void ConnectRendererShapes() {
    MeshCollider::SetDefaultMeshProvider(
        [](const GameObject& object) -> std::shared_ptr<const TriangleSource> {
            const auto* filter = object.GetComponent<MeshFilter>();
            // An object without a filter, or with a filter that has no mesh yet, yields null
            // instead of an empty source.
            if (filter == nullptr || !filter->SharedMesh) {
                return nullptr;
            }
            return std::make_shared<MeshTriangles>(filter->SharedMesh);
        });
    Primitives::SetColliderMaker(AddPrimitiveCollider);
}

} // namespace korvel
