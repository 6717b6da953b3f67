#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <span>

namespace korvel {

class PhysicsMaterial;
class Rigidbody;
template <class T>
class Properties;

/// Triangles a mesh collider is built from, in the mesh's own space. The renderer's meshes provide
/// them; TriangleMesh holds plain arrays.
class TriangleSource {
public:
    virtual ~TriangleSource() = default;
    virtual std::span<const Vector3> CollisionPositions() const = 0;
    /// Three indices into the positions a triangle.
    virtual std::span<const std::uint32_t> CollisionIndices() const = 0;
    /// Grows whenever the triangles change, so that colliders built from them rebuild.
    virtual std::uint64_t CollisionVersion() const { return 0; }
};

/// Plain triangle arrays.
struct TriangleMesh final : TriangleSource {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
    std::uint64_t version = 0;

    std::span<const Vector3> CollisionPositions() const override { return positions; }
    std::span<const std::uint32_t> CollisionIndices() const override { return indices; }
    std::uint64_t CollisionVersion() const override { return version; }
};

/// What a collider's shape is, in its object's own space (before the object's scale). Colliders
/// describe themselves with it; the physics world rebuilds a shape whenever it changes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
    Kind kind = Kind::Box;
    Vector3 center{0};
    /// Box edge lengths.
    Vector3 size{1};
    float radius = 0.5f;
    /// Capsule length end to end, caps included.
    float height = 2;
    /// Capsule axis: 0 X, 1 Y, 2 Z.
    int direction = 1;
    std::shared_ptr<const TriangleSource> mesh;
    std::uint64_t meshVersion = 0;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

/// A shape that takes part in physics: it follows its object's world pose and lossy scale, moves
/// with the nearest Rigidbody on it or above it, or stays put as static geometry. Colliders on
/// inactive objects, and disabled ones, take no part in anything.
class Collider : public Component {
public:
    static void Describe(Properties<Collider>& properties);

    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and lets everything pass.
    bool IsTrigger = false;
    /// Friction and bounce; null for the defaults.
    std::shared_ptr<PhysicsMaterial> Material;

    /// The rigid body this collider moves with, or null for static geometry.
    Rigidbody* AttachedRigidbody() const;
    /// The world-aligned box around the collider as placed now; empty (zero size, at the object's
    /// position) while it takes no part.
    Bounds WorldBounds() const;

    virtual ColliderShape Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Properties<BoxCollider>& properties);
    ColliderShape Shape() const override;

    Vector3 Center{0};
    Vector3 Size{1};
};

class SphereCollider final : public Collider {
public:
    static void Describe(Properties<SphereCollider>& properties);
    ColliderShape Shape() const override;

    Vector3 Center{0};
    float Radius = 0.5f;
};

/// A cylinder with hemispherical caps along one local axis.
class CapsuleCollider final : public Collider {
public:
    static void Describe(Properties<CapsuleCollider>& properties);
    ColliderShape Shape() const override;

    Vector3 Center{0};
    float Radius = 0.5f;
    /// End to end, caps included; never less than twice the radius.
    float Height = 2;
    /// 0 X, 1 Y, 2 Z.
    int Direction = 1;
};

/// Triangles as a collider. Concave (the triangles as they are) on static geometry; on a rigid body
/// it always acts as its convex hull, as if Convex were set.
class MeshCollider final : public Collider {
public:
    static void Describe(Properties<MeshCollider>& properties);
    ColliderShape Shape() const override;

    /// Use the convex hull of the triangles.
    bool Convex = false;
    /// The triangles; when null, the provider set with SetDefaultMeshProvider is asked (the
    /// renderer answers with the object's mesh). No triangles: the collider takes no part.
    std::shared_ptr<const TriangleSource> SharedMesh;

    using MeshProvider = std::function<std::shared_ptr<const TriangleSource>(const GameObject&)>;
    /// How a mesh collider without a mesh finds one on its object; per engine.
    static void SetDefaultMeshProvider(MeshProvider provider);

private:
    /// Keeps a provided mesh alive while the world uses it.
    mutable std::shared_ptr<const TriangleSource> providedMesh;
};

} // namespace korvel
