/*
 * Forwards the free physics calls to the world that PhysicsWorld::Current returns and keeps no
 * state here. Raycasts come back as lists of hits, which are narrowed to what the caller asked
 * for. PhysicsSystem passes the fixed step on to the same world.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RendererShapes.h"
#include "engine/scene/GameObject.h"

namespace korvel {

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    return collider ? &collider->transform() : nullptr;
}

namespace Physics {

Vector3 Gravity() {
    return PhysicsWorld::Current().Gravity();
}
void SetGravity(Vector3 gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}
bool QueriesHitTriggers() {
    return PhysicsWorld::Current().QueriesHitTriggers();
}
void SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Current().SetQueriesHitTriggers(hit);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
    auto hits = PhysicsWorld::Current().Raycast(ray, maxDistance, layerMask, triggers, true);
    // The last argument above makes the world stop at the nearest hit, so the list holds one entry
    // at most. A miss overwrites the caller's hit with an empty one.
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    // False keeps the world collecting after the nearest collider.
    return PhysicsWorld::Current().Raycast(ray, maxDistance, layerMask, triggers, false);
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::Current().Ignore(a, b, ignore);
}
bool IsCollisionIgnored(const Collider& a, const Collider& b) {
    return PhysicsWorld::Current().IsIgnored(a, b);
}

void SyncTransforms() {
    PhysicsWorld::Current().Sync();
}

} // namespace Physics

PhysicsSystem::PhysicsSystem() {
    ConnectRendererShapes();
}

void PhysicsSystem::FixedStep(float fixedDeltaTime) {
    PhysicsWorld::Current().Step(fixedDeltaTime);
}

} // namespace korvel
