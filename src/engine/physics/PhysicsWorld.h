#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <memory>

namespace korvel {

class Collider;

/// The engine's physics scene over Bullet: the bodies and shapes of the enabled colliders and rigid
/// bodies, kept in step with their transforms. One per engine (in its static store); main thread.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();

    // Membership, from the components' OnEnable and OnDisable.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    bool Contains(const Collider& collider) const;
    Rigidbody* AttachedRigidbody(const Collider& collider) const;

    // Body state; harmless for bodies not in the world.
    Vector3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, Vector3 velocity);
    Vector3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, Vector3 velocity);
    /// A force, torque or their kin at a world point (or at the body's origin when null).
    void ApplyForce(Rigidbody& body, Vector3 force, ForceMode mode, const Vector3* atPoint);
    void ApplyTorque(Rigidbody& body, Vector3 torque, ForceMode mode);
    bool IsSleeping(const Rigidbody& body) const;
    void SetSleeping(Rigidbody& body, bool sleeping);

    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    void Ignore(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;

    std::vector<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers,
                                    bool nearestOnly);

    /// Follows moved transforms and changed colliders and bodies.
    void Sync();
    /// One step of `seconds`, then the contact notices.
    void Step(float seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace korvel
