#pragma once

#include "base/Maths.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Handle.h"

#include <limits>
#include <vector>

namespace korvel {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// What a ray met.
struct RaycastHit {
    Vector3 point{0};
    /// The surface normal at the point, facing the ray.
    Vector3 normal{0};
    /// From the ray's origin to the point.
    float distance = 0;
    /// Empty when nothing was hit.
    Handle<Collider> collider;
    /// The body the collider moves with; empty for static geometry.
    Handle<Rigidbody> rigidbody;

    /// The hit collider's transform, or null.
    Transform* transform() const;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

/// One point where two colliders touch, seen from the object that receives the notice.
struct ContactPoint {
    Vector3 point{0};
    /// Pointing from the other collider towards this one.
    Vector3 normal{0};
    /// Negative while the shapes overlap.
    float separation = 0;
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

/// A contact between two colliders, seen from one side: everything is about the other side.
struct Collision {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;
    /// The other body's velocity relative to this one, at the moment of the notice.
    Vector3 relativeVelocity{0};
    /// The total impulse the solver applied in the step, on this side.
    Vector3 impulse{0};
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
};

/// Contact notices. A component that implements this receives the notices of the colliders on
/// its object, and of the colliders of the rigid body on its object. Notices go out after each
/// physics step; a listener may destroy anything, the colliders involved included. Collisions are
/// reported when at least one side is a dynamic body; trigger overlaps when at least one side has a
/// rigid body (kinematic ones count).
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

/// Whether queries see trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

/// The physics scene of the running engine: queries and global settings. The world itself lives
/// per engine; PhysicsSystem steps it.
namespace Physics {

inline constexpr int AllLayers = ~0;
/// Every layer but 2 ("Ignore Raycast").
inline constexpr int DefaultRaycastLayers = ~(1 << 2);
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Metres a second squared; (0, -9.81, 0) to start with.
Vector3 Gravity();
void SetGravity(Vector3 gravity);

/// Whether queries see triggers when they don't say (default true).
bool QueriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

/// The nearest collider on a layer in `layerMask` along the ray within `maxDistance`.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
/// Every collider along the ray, nearest first, one hit each.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);

/// Makes two colliders pass through each other (and report nothing), or stops doing so.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
bool IsCollisionIgnored(const Collider& a, const Collider& b);

/// Brings the world up to date with moved transforms and changed colliders; queries and steps do
/// this themselves.
void SyncTransforms();

} // namespace Physics

/// Steps the physics world each fixed step of the frame (after the components' OnFixedUpdate),
/// then delivers contact notices.
class PhysicsSystem final : public EngineSystem {
public:
    /// Connects the renderer's meshes and primitives to colliders (see ConnectRendererShapes).
    PhysicsSystem();
    void FixedStep(float fixedDeltaTime) override;
};

} // namespace korvel
