#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"

#include <optional>

namespace korvel {

template <class T>
class Properties;

/// How AddForce and its kin change a body: a force (newtons, over the step) or an acceleration
/// (over the step, whatever the mass); an impulse (newton seconds) or a velocity change (at once,
/// whatever the mass).
KORVEL_ENUM(ForceMode, Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5)

/// Discrete tests overlaps at the end of each step; Continuous also sweeps the body along its
/// path, so a fast ball meets a thin wall, goal volume or keeper instead of passing through.
KORVEL_ENUM(CollisionDetectionMode, Discrete = 0, Continuous = 1)

/// Axes a body may not move along or turn about, in world space; a bit set.
KORVEL_ENUM(RigidbodyConstraints, None = 0, FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8,
            FreezePosition = 14, FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64,
            FreezeRotation = 112, FreezeAll = 126)

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// Puts its object under the physics simulation: the colliders on it and below it (down to another
/// rigid body) move together as one body, and the object's transform follows the body after each
/// step. A kinematic body is moved by its transform or MovePosition/MoveRotation and pushes dynamic
/// bodies without being pushed. Velocities are world space; angular ones in radians a second.
class Rigidbody final : public Component {
public:
    static void Describe(Properties<Rigidbody>& properties);

    /// Kilograms; at least 1e-7.
    float Mass = 1;
    /// Linear damping: the velocity loses Drag * dt of itself each step.
    float Drag = 0;
    float AngularDrag = 0.05f;
    bool UseGravity = true;
    bool IsKinematic = false;
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;
    CollisionDetectionMode CollisionDetection = CollisionDetectionMode::Discrete;
    /// Radians a second; faster spins are clamped.
    float MaxAngularVelocity = 7;

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    /// World position and rotation of the body (its object's, between steps).
    Vector3 Position() const;
    Quaternion Rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// A force in the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// A force applied at a world point: it pushes and turns.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    /// Kinematic bodies travel there during the next step, pushing what is in the way; dynamic
    /// bodies are placed there at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    bool IsSleeping() const;
    /// Stops the body until something touches it or a force wakes it.
    void Sleep();
    void WakeUp();

    /// Called by the physics world: what was asked for since the last step.
    struct PendingMove {
        std::optional<Vector3> position;
        std::optional<Quaternion> rotation;
    };
    PendingMove TakePendingMove();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PendingMove pendingMove;
    /// Velocities set or kept while the body is out of the world (its object inactive).
    Vector3 velocityWhileAway{0};
    Vector3 angularVelocityWhileAway{0};
};

} // namespace korvel
