/*
 * Enters colliders into the physics world while they are enabled, and answers where they are and
 * which body carries them. Each subclass turns its public fields into a ColliderShape, and
 * WorldBounds combines that description with the object's transform, so it needs no per-class
 * override. Mesh colliders without a mesh of their own fall back to a provider kept in Static
 * state.
 */
#include "engine/physics/Collider.h"

#include "base/Statics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Properties.h"

#include <array>
#include <cmath>

namespace korvel {
namespace {

struct MeshProviderState {
    MeshCollider::MeshProvider provider;
};

// Starts from the first point so that the box grows around the points themselves and is not
// stretched towards the default centre.
Bounds BoundsOfPoints(const std::vector<Vector3>& points) {
    Bounds bounds;
    if (points.empty()) {
        return bounds;
    }
    bounds.center = points.front();
    for (const Vector3& point : points) {
        bounds.Encapsulate(point);
    }
    return bounds;
}

} // namespace

void Collider::Describe(Properties<Collider>& properties) {
    properties.Field("IsTrigger", &Collider::IsTrigger);
    properties.Field("Material", &Collider::Material);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Current().Remove(*this);
}

// While the world holds this collider, the world's own answer is used. Otherwise the search starts
// at the collider's object and climbs to the nearest enabled body, passing over disabled ones.
Rigidbody* Collider::AttachedRigidbody() const {
    if (PhysicsWorld::Current().Contains(*this)) {
        return PhysicsWorld::Current().AttachedRigidbody(*this);
    }
    for (const Transform* at = &transform(); at; at = at->Parent()) {
        if (auto* body = at->gameObject().GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    const Transform& t = transform();
    if (!IsActiveAndEnabled()) {
        return Bounds{t.Position(), Vector3(0)};
    }
    const ColliderShape shape = Shape();
    // Absolute values keep radii and lengths positive under a mirroring (negative) scale.
    const Vector3 scale = glm::abs(t.LossyScale());
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        std::vector<Vector3> corners;
        const Vector3 half = shape.size * 0.5f;
        // The low three bits of i choose the side on x, y and z: i = 5 gives +x, -y, +z. All eight
        // corners are transformed because rotation can make any of them the outermost.
        for (int i = 0; i < 8; ++i) {
            const Vector3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
            corners.push_back(t.TransformPoint(shape.center + half * sign));
        }
        return BoundsOfPoints(corners);
    }
    case ColliderShape::Kind::Sphere:
        // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at
        // scale (1, 3, 2) becomes 1.5.
        return Bounds{t.TransformPoint(shape.center),
                      Vector3(shape.radius * std::max({scale.x, scale.y, scale.z}))};
    case ColliderShape::Kind::Capsule: {
        // Direction is a public field that code can set to any integer; clamping keeps the
        // indexing below within the vector.
        const int axis = std::clamp(shape.direction, 0, 2);
        // The radius follows the larger scale of the two axes across the capsule; for axis 1 these
        // are 2 and 0.
        const float radius = shape.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        // Distance from the middle to each cap's centre. Height 2 and radius 0.5 at scale 1 give
        // 0.5; a height below twice the radius gives 0, which leaves a sphere.
        const float halfCylinder = std::max(shape.height * scale[axis] * 0.5f - radius, 0.0f);
        Vector3 localAxis(0);
        localAxis[axis] = 1;
        const Vector3 direction = t.TransformDirection(localAxis);
        const Vector3 middle = t.TransformPoint(shape.center);
        Bounds bounds{middle + direction * halfCylinder, Vector3(radius)};
        bounds.Encapsulate(Bounds{middle - direction * halfCylinder, Vector3(radius)});
        return bounds;
    }
    // Both kinds share this path because a convex hull reaches exactly as far as its points. Every
    // position counts, whether or not a triangle uses it.
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh: {
        if (!shape.mesh) {
            return Bounds{t.Position(), Vector3(0)};
        }
        std::vector<Vector3> points;
        for (const Vector3& position : shape.mesh->CollisionPositions()) {
            points.push_back(t.TransformPoint(position));
        }
        return points.empty() ? Bounds{t.Position(), Vector3(0)} : BoundsOfPoints(points);
    }
    }
    return Bounds{t.Position(), Vector3(0)};
}

void BoxCollider::Describe(Properties<BoxCollider>& properties) {
    properties.Include<Collider>();
    properties.Field("Center", &BoxCollider::Center);
    properties.Field("Size", &BoxCollider::Size);
}

// Fields a box does not use keep their defaults. Shapes are compared member by member, so those
// fields cannot make two equal boxes differ.
ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Center;
    shape.size = Size;
    return shape;
}

void SphereCollider::Describe(Properties<SphereCollider>& properties) {
    properties.Include<Collider>();
    properties.Field("Center", &SphereCollider::Center);
    properties.Field("Radius", &SphereCollider::Radius).Range(0, 1e6);
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = Center;
    shape.radius = Radius;
    return shape;
}

void CapsuleCollider::Describe(Properties<CapsuleCollider>& properties) {
    properties.Include<Collider>();
    properties.Field("Center", &CapsuleCollider::Center);
    properties.Field("Radius", &CapsuleCollider::Radius).Range(0, 1e6);
    properties.Field("Height", &CapsuleCollider::Height).Range(0, 1e6);
    properties.Field("Direction", &CapsuleCollider::Direction).Range(0, 2);
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = Center;
    shape.radius = Radius;
    shape.height = Height;
    shape.direction = Direction;
    return shape;
}

void MeshCollider::Describe(Properties<MeshCollider>& properties) {
    properties.Include<Collider>();
    properties.Field("Convex", &MeshCollider::Convex);
}

// SharedMesh takes precedence over a provided mesh. The result may hold a null mesh, when there is
// no provider or it finds nothing, and callers must allow for that as WorldBounds does.
ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = Convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    if (SharedMesh) {
        shape.mesh = SharedMesh;
    } else {
        // The provider is asked until it returns a mesh, which is then kept for later calls; a
        // null answer means asking again next time. The member is mutable because this happens in
        // a const method.
        if (!providedMesh) {
            if (const auto& provider = Static<MeshProviderState>().provider) {
                providedMesh = provider(gameObject());
            }
        }
        shape.mesh = providedMesh;
    }
    return shape;
}

// Affects later lookups only: colliders already holding a provided mesh keep it. An empty function
// turns the lookup off.
void MeshCollider::SetDefaultMeshProvider(MeshProvider provider) {
    Static<MeshProviderState>().provider = std::move(provider);
}

} // namespace korvel
