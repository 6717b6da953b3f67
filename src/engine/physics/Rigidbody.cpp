/*
 * Forwards velocity, force and sleep calls to the current PhysicsWorld, which does the simulation
 * work. Enabling adds the body to that world and disabling removes it. Move requests are the
 * exception: they wait in pendingMove until TakePendingMove collects them, and Position and
 * Rotation already report them meanwhile.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Transform.h"

namespace korvel {

void Rigidbody::Describe(Properties<Rigidbody>& properties) {
    properties.Field("Mass", &Rigidbody::Mass).Range(1e-7, 1e9);
    properties.Field("Drag", &Rigidbody::Drag).Range(0, 1e6);
    properties.Field("AngularDrag", &Rigidbody::AngularDrag).Range(0, 1e6);
    properties.Field("UseGravity", &Rigidbody::UseGravity);
    properties.Field("IsKinematic", &Rigidbody::IsKinematic);
    properties.Field("Constraints", &Rigidbody::Constraints);
    properties.Field("CollisionDetection", &Rigidbody::CollisionDetection);
    properties.Field("MaxAngularVelocity", &Rigidbody::MaxAngularVelocity).Range(0, 1e6);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Current().Remove(*this);
}

Vector3 Rigidbody::Velocity() const {
    return PhysicsWorld::Current().Velocity(*this);
}
void Rigidbody::SetVelocity(Vector3 velocity) {
    PhysicsWorld::Current().SetVelocity(*this, velocity);
}
Vector3 Rigidbody::AngularVelocity() const {
    return PhysicsWorld::Current().AngularVelocity(*this);
}
void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    PhysicsWorld::Current().SetAngularVelocity(*this, radiansPerSecond);
}

// A requested move wins over the transform, so code that calls MovePosition and then reads
// Position sees the new place before any step has run.
Vector3 Rigidbody::Position() const {
    return pendingMove.position.value_or(transform().Position());
}
Quaternion Rigidbody::Rotation() const {
    return pendingMove.rotation.value_or(transform().Rotation());
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    PhysicsWorld::Current().ApplyForce(*this, force, mode, nullptr);
}
// TransformDirection turns the vector from the body's axes to world axes, since ApplyForce gets
// world space vectors.
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    PhysicsWorld::Current().ApplyTorque(*this, torque, mode);
}
void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    PhysicsWorld::Current().ApplyForce(*this, force, mode, &position);
}

// Position and rotation are kept apart, so asking for one leaves the other unset. A second call
// before the next step replaces the first.
void Rigidbody::MovePosition(Vector3 position) {
    pendingMove.position = position;
}
void Rigidbody::MoveRotation(Quaternion rotation) {
    pendingMove.rotation = rotation;
}

// Reading also empties the request, so one move is not applied again at later steps.
Rigidbody::PendingMove Rigidbody::TakePendingMove() {
    return std::exchange(pendingMove, {});
}

bool Rigidbody::IsSleeping() const {
    return PhysicsWorld::Current().IsSleeping(*this);
}
void Rigidbody::Sleep() {
    PhysicsWorld::Current().SetSleeping(*this, true);
}
void Rigidbody::WakeUp() {
    PhysicsWorld::Current().SetSleeping(*this, false);
}

} // namespace korvel
