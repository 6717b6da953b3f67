/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, runs it, and turns its
 * contacts into notices. Add only records a component; Sync then builds and moves the Bullet
 * objects, colliders first and bodies after them. A solid collider on a body becomes part of that
 * body's shape, while static and trigger colliders get an object of their own. Step syncs,
 * simulates once, writes poses back to the transforms and compares the touching pairs with those
 * of the step before. Stored transform versions tell a move by other code from one written by the
 * step.
 */
#include "engine/physics/PhysicsWorld.h"

#include "base/Event.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace korvel {
namespace {

btVector3 ToBt(Vector3 v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 ToVector(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(Quaternion q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// Bullet's quaternion takes w last and this constructor takes it first, so the order changes on
// the way in and out.
Quaternion ToQuaternion(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

/// What a Bullet object's user pointer points at.
enum ObjectKind { StandaloneCollider = 1, BodyObject = 2 };

/// Contact points closer than this count as touching, as Bullet keeps points a little apart.
constexpr float ContactOffset = 0.01f;
/// The smallest shape dimension, so that no shape degenerates to nothing.
constexpr float MinimumExtent = 1e-4f;

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
    const Vector3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

// The distance is squared, so origins match within 0.00001. The dot product is taken absolute
// because q and -q are the same rotation.
bool NearPose(const btTransform& a, const btTransform& b) {
    return a.getOrigin().distance2(b.getOrigin()) < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < 1e-7f;
}

void DeliverToListeners(GameObject& object, const std::function<void(PhysicsListener&)>& call) {
    // Listeners are found by a cast, as PhysicsListener is not itself a component. Whether a
    // component is enabled is asked right before its call, so one that an earlier listener
    // switched off is passed over.
    for (Component* component : object.Components()) {
        auto* listener = dynamic_cast<PhysicsListener*>(component);
        if (!listener || !component->IsActiveAndEnabled()) {
            continue;
        }
        try {
            call(*listener);
        } catch (...) {
            ReportEscapedException(std::current_exception(), "physics listener");
        }
    }
}

struct BodyEntry;

/// The Bullet side of one enabled collider.
struct ColliderEntry {
    Collider* collider = nullptr;
    /// The shape as last built, and the lossy scale it was built for.
    ColliderShape shape;
    Vector3 scale{1};
    bool trigger = false;
    /// Null when the collider has nothing to collide with (a mesh without triangles).
    std::unique_ptr<btCollisionShape> btShape;
    // Triangle meshes: the arrays Bullet reads from and the unscaled tree, kept while only the
    // scale changes.
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btBvhTriangleMeshShape> meshTree;
    /// The triangles the tree was built from.
    std::shared_ptr<const TriangleSource> meshKeepAlive;
    std::uint64_t meshVersion = 0;

    /// The rigid body it moves with, or null for static geometry.
    BodyEntry* body = nullptr;
    /// Solid colliders of a body are children of its compound shape; the rest have an object of
    /// their own.
    int child = -1;
    btTransform childPose = btTransform::getIdentity();
    std::unique_ptr<btCollisionObject> object;
    /// Whether it is in the world, as a child or on its own.
    bool placed = false;
    // Starts at the largest number so that the first sync sees a difference and reads pose, scale
    // and body.
    std::uint64_t version = ~std::uint64_t{0};

    // Depends on `body` and `trigger`, so both must keep their old values until Unplace has run,
    // or the collider would be taken out of the wrong place.
    bool IsChild() const { return body && !trigger; }
};

/// The Bullet side of one enabled rigid body.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // After a rebuild this has the order of the compound's children, so that a child index from
    // Bullet picks the right collider in ColliderAt. Adding to or erasing from it must therefore
    // set `rebuild`.
    std::vector<ColliderEntry*> solids;
    bool rebuild = true;
    bool inWorld = false;
    /// The body's shape is its one collider's, not the compound.
    bool direct = false;
    float mass = 1;
    bool kinematic = false;
    std::uint64_t version = ~std::uint64_t{0};
    /// Half the smallest extent of the body's shapes, for continuous collision.
    float minimumRadius = 0;
    /// The pose before the current step, for sweeping triggers.
    btTransform before = btTransform::getIdentity();
    /// Set by MovePosition/MoveRotation on a kinematic body for the current step.
    std::optional<btTransform> kinematicTarget;

    bool Dynamic() const { return !kinematic; }
};

// The pose holds rotation and position only; scale is built into the shapes by BuildShape.
btTransform PoseOf(const Transform& transform, Vector3 localCenter = Vector3(0)) {
    return btTransform(ToBt(transform.Rotation()), ToBt(transform.TransformPoint(localCenter)));
}

const PhysicsMaterial& DefaultMaterial() {
    static const PhysicsMaterial material;
    return material;
}

// The user index tells which type the user pointer has, so the two must be set together. A
// standalone object ignores `index`, which may be a triangle's number there. For a body it is the
// child's number; a body whose shape is its one collider reports -1, which falls back to the first
// solid.
ColliderEntry* ColliderAt(const btCollisionObject* object, int index) {
    if (!object) {
        return nullptr;
    }
    if (object->getUserIndex() == StandaloneCollider) {
        return static_cast<ColliderEntry*>(object->getUserPointer());
    }
    if (object->getUserIndex() == BodyObject) {
        auto* body = static_cast<BodyEntry*>(object->getUserPointer());
        if (body->solids.empty()) {
            return nullptr;
        }
        return index >= 0 && index < static_cast<int>(body->solids.size()) ? body->solids[index]
                                                                           : body->solids.front();
    }
    return nullptr;
}

// Friction and bounce of a contact from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                      const btCollisionObjectWrapper* second, int, int secondIndex) {
    // Bullet calls this as it adds or renews a contact point on objects flagged with
    // CF_CUSTOM_MATERIAL_CALLBACK. Reading the materials here, not when the shape is built, lets a
    // changed material act without a rebuild. Bounciness 0 and 1 under two Average modes give 0.5.
    const ColliderEntry* a = ColliderAt(first->getCollisionObject(), firstIndex);
    const ColliderEntry* b = ColliderAt(second->getCollisionObject(), secondIndex);
    const PhysicsMaterial& ma = a && a->collider->Material ? *a->collider->Material : DefaultMaterial();
    const PhysicsMaterial& mb = b && b->collider->Material ? *b->collider->Material : DefaultMaterial();
    point.m_combinedFriction =
        CombinePhysicsValues(ma.DynamicFriction, ma.FrictionCombine, mb.DynamicFriction, mb.FrictionCombine);
    point.m_combinedRestitution =
        CombinePhysicsValues(ma.Bounciness, ma.BounceCombine, mb.Bounciness, mb.BounceCombine);
    return true;
}

/// Two colliders touching or overlapping at the end of a step.
struct Touch {
    Handle<Collider> first;
    Handle<Collider> second;
    bool trigger = false;
    /// Seen from `first`.
    std::vector<ContactPoint> points;
    Vector3 impulse{0};
};

using PairKey = std::pair<int, int>;

// The smaller id goes first, so a pair has one key whichever collider is named first: ids 7 and 3
// give {3, 7} both ways.
PairKey KeyOf(const Collider& a, const Collider& b) {
    return a.InstanceId() < b.InstanceId() ? PairKey{a.InstanceId(), b.InstanceId()}
                                           : PairKey{b.InstanceId(), a.InstanceId()};
}

} // namespace

struct PhysicsWorld::Impl {
    // Bullet asks this when the boxes of two objects begin to overlap, and keeps the pair until
    // they part. A change in what ShouldPair depends on therefore needs the object taken out and
    // added again, as Readd and RebuildBody do.
    struct PairFilter final : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return impl->ShouldPair(*static_cast<btCollisionObject*>(a->m_clientObject),
                                    *static_cast<btCollisionObject*>(b->m_clientObject));
        }
    };

    // Members are built top down and destroyed bottom up: the dispatcher needs the configuration,
    // and the world needs the four above it, so this order must stay.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    // Entries are held by pointer because Bullet's user pointers, the maps below and
    // BodyEntry::solids keep their addresses, which must survive growth of the vector.
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::unordered_map<const Collider*, ColliderEntry*> colliderOf;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyOf;
    std::unordered_map<const GameObject*, BodyEntry*> bodyOfObject;
    /// A body came or went: every collider looks for its body again.
    bool attachmentsChanged = false;
    std::set<PairKey> ignored;
    /// The pairs touching after the last step.
    std::map<PairKey, Touch> touching;
    /// Shapes replaced since the last sync, freed once no compound refers to them.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    Impl() {
        filter.impl = this;
        // The filter takes the place of Bullet's own test of groups and masks, so the 1 and -1
        // passed when adding objects don't decide which pairs form.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
        // Static geometry refreshes its box only when it moves.
        world.setForceUpdateAllAabbs(false);
        // Bounces below 2 m/s come to rest rather than jitter.
        world.getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
        gContactAddedCallback = &CombineMaterials;
    }

    ~Impl() {
        // The Bullet objects are owned by the entries, which are declared after `world` and so
        // destroyed before it. Taking them out here keeps the world from holding pointers to freed
        // objects while it is torn down.
        for (auto& entry : colliders) {
            if (entry->object && entry->placed) {
                world.removeCollisionObject(entry->object.get());
            }
        }
        for (auto& entry : bodies) {
            if (entry->inWorld) {
                world.removeRigidBody(entry->body.get());
            }
        }
    }

    // Classification ----------------------------------------------------------------------------

    struct Side {
        BodyEntry* body = nullptr;
        bool trigger = false;
        ColliderEntry* collider = nullptr; // standalone objects
    };
    // A body's own object is never a trigger, because triggers on a body get an object of their
    // own. Such a trigger still names the body it rides on, which ShouldPair uses.
    static Side SideOf(const btCollisionObject& object) {
        Side side;
        if (object.getUserIndex() == StandaloneCollider) {
            side.collider = static_cast<ColliderEntry*>(object.getUserPointer());
            side.body = side.collider->body;
            side.trigger = side.collider->trigger;
        } else if (object.getUserIndex() == BodyObject) {
            side.body = static_cast<BodyEntry*>(object.getUserPointer());
        }
        return side;
    }

    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
        const Side sa = SideOf(a);
        const Side sb = SideOf(b);
        if (sa.body && sa.body == sb.body) {
            return false; // a trigger riding on its own body
        }
        if (!sa.body && !sb.body) {
            return false; // static geometry meets nothing static
        }
        // Two solids pair only if one of them is dynamic: a kinematic platform against a static
        // wall makes no pair, the same platform against a static trigger does.
        const bool anyDynamic = (sa.body && sa.body->Dynamic()) || (sb.body && sb.body->Dynamic());
        if (!sa.trigger && !sb.trigger && !anyDynamic) {
            return false;
        }
        return !AllIgnored(sa, sb);
    }

    static void CollidersOf(const Side& side, std::vector<const Collider*>& out) {
        if (side.collider) {
            out.push_back(side.collider->collider);
        } else if (side.body) {
            for (const ColliderEntry* solid : side.body->solids) {
                out.push_back(solid->collider);
            }
        }
    }

    // The broadphase knows whole objects, so it can drop a pair only when each collider of one
    // side is ignored against each of the other. With two solids on a body and one of them ignored
    // against a wall, the pair stays, and GatherTouches leaves the ignored one out of the notices.
    bool AllIgnored(const Side& a, const Side& b) const {
        if (ignored.empty()) {
            return false;
        }
        std::vector<const Collider*> left, right;
        CollidersOf(a, left);
        CollidersOf(b, right);
        if (left.empty() || right.empty()) {
            return false;
        }
        for (const Collider* x : left) {
            for (const Collider* y : right) {
                if (!ignored.count(KeyOf(*x, *y))) {
                    return false;
                }
            }
        }
        return true;
    }

    bool IgnoredPair(const Collider& a, const Collider& b) const {
        return !ignored.empty() && ignored.count(KeyOf(a, b));
    }

    /// Takes an object out and puts it back, so that the broadphase asks the filter again.
    void Readd(btCollisionObject* object) {
        if (btRigidBody* body = btRigidBody::upcast(object)) {
            world.removeRigidBody(body);
            world.addRigidBody(body, 1, -1);
        } else {
            world.removeCollisionObject(object);
            world.addCollisionObject(object, 1, -1);
        }
    }

    // Shapes ------------------------------------------------------------------------------------

    void BuildShape(ColliderEntry& entry) {
        const ColliderShape& shape = entry.shape;
        const Vector3 scale = glm::abs(entry.scale);
        if (entry.btShape) {
            retired.push_back(std::move(entry.btShape));
        }
        switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 half = glm::max(glm::abs(shape.size * scale) * 0.5f, Vector3(MinimumExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin lies inside a box; thin boxes need a thin one.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            entry.btShape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere can't be stretched, so the largest scale counts: radius 0.5 under scale (1,
            // 3, 2) becomes 1.5.
            const float radius =
                std::max(shape.radius * std::max({scale.x, scale.y, scale.z}), MinimumExtent);
            entry.btShape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius = std::max(shape.radius * across, MinimumExtent);
            // The height includes both round ends, while Bullet wants the distance between their
            // centres. Height 2 and radius 0.5 leave 1; with scale (2, 1, 1) and the capsule along
            // y, the radius becomes 1 and 0 is left, which makes a sphere.
            const float cylinder = std::max(shape.height * scale[axis] - 2 * radius, 0.0f);
            if (axis == 0) {
                entry.btShape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (axis == 1) {
                entry.btShape = std::make_unique<btCapsuleShape>(radius, cylinder);
            } else {
                entry.btShape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            }
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh:
            BuildMeshShape(entry);
            break;
        }
    }

    void BuildMeshShape(ColliderEntry& entry) {
        const TriangleSource* source = entry.shape.mesh.get();
        if (!source) {
            entry.meshTree.reset();
            entry.meshArray.reset();
            return;
        }
        const auto positions = source->CollisionPositions();
        const auto indices = source->CollisionIndices();
        const Vector3 scale = glm::abs(entry.scale);
        // A mesh on a body always acts as its convex hull.
        const bool convex = entry.shape.kind == ColliderShape::Kind::ConvexMesh || entry.body;
        if (convex) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& position : positions) {
                // No indices refer to a hull's points, so one that isn't finite can be left out
                // altogether. The false puts off the bounds, which are worked out once after the
                // loop.
                if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) {
                    hull->addPoint(ToBt(position * scale), false);
                }
            }
            if (hull->getNumPoints() == 0) {
                return;
            }
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            // A hull's margin lies outside it: keep it small so that the hull stays true to size.
            hull->setMargin(0.005f);
            entry.btShape = std::move(hull);
            return;
        }
        // Source and version must both match, as a mesh may change its triangles in place. The
        // scale isn't compared because btScaledBvhTriangleMeshShape puts it on top of the tree.
        const bool sameTriangles = entry.meshTree && entry.meshKeepAlive.get() == source &&
                                   entry.meshVersion == entry.shape.meshVersion;
        if (!sameTriangles) {
            // The tree reads the array and the array points into the two vectors, so they are
            // taken down in that order before the vectors change.
            entry.meshTree.reset();
            entry.meshArray.reset();
            entry.meshVertices.clear();
            entry.meshIndices.clear();
            for (const Vector3& position : positions) {
                const bool finite =
                    std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
                // A vertex that isn't finite becomes the origin and isn't dropped, because the
                // indices count on each vertex keeping its place.
                entry.meshVertices.push_back(finite ? position.x : 0);
                entry.meshVertices.push_back(finite ? position.y : 0);
                entry.meshVertices.push_back(finite ? position.z : 0);
            }
            // Triangles that name a missing vertex are dropped.
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                // With 4 vertices, triangle (1, 2, 4) is dropped, as valid indices end at 3. The
                // loop condition also leaves out one or two last indices that make no full
                // triangle.
                if (indices[i] < positions.size() && indices[i + 1] < positions.size() &&
                    indices[i + 2] < positions.size()) {
                    entry.meshIndices.push_back(static_cast<int>(indices[i]));
                    entry.meshIndices.push_back(static_cast<int>(indices[i + 1]));
                    entry.meshIndices.push_back(static_cast<int>(indices[i + 2]));
                }
            }
            if (entry.meshIndices.empty()) {
                return;
            }
            // Bullet keeps the pointers given here and copies nothing, so the vectors live in the
            // entry beside the array. Dividing by 3 gives triangles: 12 indices make 4.
            entry.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(entry.meshIndices.size() / 3), entry.meshIndices.data(), 3 * sizeof(int),
                static_cast<int>(positions.size()), entry.meshVertices.data(), 3 * sizeof(float));
            entry.meshTree = std::make_unique<btBvhTriangleMeshShape>(entry.meshArray.get(), true);
            entry.meshKeepAlive = entry.shape.mesh;
            entry.meshVersion = entry.shape.meshVersion;
        }
        entry.btShape = std::make_unique<btScaledBvhTriangleMeshShape>(entry.meshTree.get(), ToBt(scale));
    }

    // Placement ---------------------------------------------------------------------------------

    BodyEntry* FindBody(const Collider& collider) const {
        if (bodyOfObject.empty()) {
            return nullptr;
        }
        // Walks from the collider's own object up through its parents, and the nearest object with
        // a registered body wins. A collider two levels below a body still finds it, unless the
        // object between has a body of its own.
        for (const Transform* at = &collider.transform(); at; at = at->Parent()) {
            if (auto found = bodyOfObject.find(&at->gameObject()); found != bodyOfObject.end()) {
                return found->second;
            }
        }
        return nullptr;
    }

    // The collider's pose as seen from the body: with the body at (5, 0, 0) and the collider's
    // centre at (5, 1, 0), neither rotated, it is (0, 1, 0).
    btTransform ChildPose(const ColliderEntry& entry) const {
        const btTransform bodyPose = PoseOf(entry.body->rigidbody->transform());
        return bodyPose.inverse() * PoseOf(entry.collider->transform(), entry.shape.center);
    }

    // Taking out a child only edits the body's list and marks the body; its Bullet shape changes
    // at the next SyncBody. An entry that isn't placed is left alone, so calling this twice does
    // no harm.
    void Unplace(ColliderEntry& entry) {
        if (!entry.placed) {
            return;
        }
        entry.placed = false;
        if (entry.IsChild()) {
            auto& solids = entry.body->solids;
            solids.erase(std::remove(solids.begin(), solids.end(), &entry), solids.end());
            entry.body->rebuild = true;
            entry.child = -1;
        } else if (entry.object) {
            world.removeCollisionObject(entry.object.get());
        }
    }

    // Puts a built shape into the world once. An entry without a shape stays unplaced, so
    // SyncCollider tries again at each sync, which is how a mesh that gets its triangles later
    // appears.
    void Place(ColliderEntry& entry) {
        if (entry.placed || !entry.btShape) {
            return;
        }
        entry.placed = true;
        if (entry.IsChild()) {
            entry.childPose = ChildPose(entry);
            entry.body->solids.push_back(&entry);
            entry.body->rebuild = true;
            return;
        }
        if (!entry.object) {
            entry.object = std::make_unique<btCollisionObject>();
            entry.object->setUserPointer(&entry);
            entry.object->setUserIndex(StandaloneCollider);
        }
        btCollisionObject& object = *entry.object;
        object.setCollisionShape(entry.btShape.get());
        object.setWorldTransform(PoseOf(entry.collider->transform(), entry.shape.center));
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (entry.trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            // Bullet skips a pair when both objects are inactive, so a trigger must stay active to
            // go on noticing bodies that fell asleep inside it.
            object.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            object.forceActivationState(ISLAND_SLEEPING);
        }
        object.setCollisionFlags(flags);
        world.addCollisionObject(&object, 1, -1);
    }

    /// Wakes the bodies near static geometry that moved, so that they notice.
    void WakeAround(btCollisionObject& object) {
        struct Waker final : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                if (auto* body =
                        btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject))) {
                    if (!body->isStaticOrKinematicObject()) {
                        body->activate();
                    }
                }
                return true;
            }
        } waker;
        btVector3 min, max;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        broadphase.aabbTest(min, max, waker);
    }

    void SyncCollider(ColliderEntry& entry) {
        Collider& collider = *entry.collider;
        const Transform& transform = collider.transform();
        const std::uint64_t version = transform.WorldVersion();
        const bool moved = version != entry.version;
        BodyEntry* body = entry.body;
        if (moved || attachmentsChanged) {
            body = FindBody(collider);
        }
        ColliderShape shape = collider.Shape();
        // The version is copied into the shape so that the comparison with the last shape also
        // notices triangles changed in place.
        if (shape.mesh) {
            shape.meshVersion = shape.mesh->CollisionVersion();
        }
        const Vector3 scale = moved ? transform.LossyScale() : entry.scale;
        const bool rebuild = !entry.placed || shape != entry.shape || !Near(scale, entry.scale) ||
                             collider.IsTrigger != entry.trigger || body != entry.body;
        entry.version = version;
        if (rebuild) {
            // Must run before the fields below are overwritten, because Unplace looks at the old
            // body and trigger flag to know where the collider sits.
            Unplace(entry);
            // A switch of the trigger flag alone keeps the shape. Gaining a body needs a new one,
            // as a triangle mesh turns into a hull there.
            const bool reshape = shape != entry.shape || !Near(scale, entry.scale) || !entry.btShape ||
                                 (body != nullptr) != (entry.body != nullptr);
            entry.shape = shape;
            entry.scale = scale;
            entry.trigger = collider.IsTrigger;
            entry.body = body;
            if (reshape) {
                BuildShape(entry);
            }
            Place(entry);
            return;
        }
        if (!moved || !entry.placed) {
            return;
        }
        if (entry.IsChild()) {
            // A body that carries its colliders along changes their versions but not their poses
            // relative to it, so mostly nothing is left to do here.
            const btTransform pose = ChildPose(entry);
            if (!NearPose(pose, entry.childPose)) {
                entry.childPose = pose;
                // A body that uses its collider's shape directly can't offset it, so a shifted
                // collider forces the rebuild that switches to the compound.
                if (entry.body->direct) {
                    entry.body->rebuild = true;
                } else if (entry.child >= 0 && !entry.body->rebuild) {
                    entry.body->compound->updateChildTransform(entry.child, pose);
                }
            }
        } else {
            btCollisionObject& object = *entry.object;
            const btTransform pose = PoseOf(transform, entry.shape.center);
            if (!NearPose(pose, object.getWorldTransform())) {
                object.setWorldTransform(pose);
                // Needed by hand, since Bullet leaves the boxes of inactive objects alone under
                // the setting made in the constructor.
                world.updateSingleAabb(&object);
                if (!entry.trigger) {
                    WakeAround(object);
                }
            }
        }
    }

    // Makes the Bullet body, or gives an existing one a new shape and mass. The body leaves the
    // world first and is added again at the end, so that contacts found for the old shape are
    // dropped and the filter is asked anew. A dynamic body keeps its velocity; a new one takes it
    // from the values kept on the component.
    void RebuildBody(BodyEntry& entry) {
        Rigidbody& rigidbody = *entry.rigidbody;
        btVector3 velocity(0, 0, 0), angular(0, 0, 0);
        if (entry.body) {
            velocity = entry.body->getLinearVelocity();
            angular = entry.body->getAngularVelocity();
        }
        if (entry.inWorld) {
            world.removeRigidBody(entry.body.get());
            entry.inWorld = false;
        }
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(entry.solids.size()));
        for (std::size_t i = 0; i < entry.solids.size(); ++i) {
            ColliderEntry& solid = *entry.solids[i];
            solid.child = static_cast<int>(i);
            solid.childPose = ChildPose(solid);
            compound->addChildShape(solid.childPose, solid.btShape.get());
        }
        entry.kinematic = rigidbody.IsKinematic;
        // Bullet treats a mass of 0 as immovable, so a mass of 0 or less becomes a tiny positive
        // one.
        entry.mass = std::max(rigidbody.Mass, 1e-7f);
        const btVector3 inertia = Inertia(entry, *compound);
        // A lone collider at the body's origin is the body's shape itself: Bullet sweeps only convex
        // shapes for continuous collision, and a compound is not one.
        entry.direct =
            entry.solids.size() == 1 && NearPose(entry.solids.front()->childPose, btTransform::getIdentity());
        btCollisionShape* shape = entry.direct ? entry.solids.front()->btShape.get() : compound.get();
        if (!entry.body) {
            btRigidBody::btRigidBodyConstructionInfo info(entry.kinematic ? 0 : entry.mass, nullptr, shape,
                                                          inertia);
            entry.body = std::make_unique<btRigidBody>(info);
            entry.body->setUserPointer(&entry);
            entry.body->setUserIndex(BodyObject);
            velocity = ToBt(rigidbody.velocityWhileAway);
            angular = ToBt(rigidbody.angularVelocityWhileAway);
        } else {
            entry.body->setCollisionShape(shape);
            entry.body->setMassProps(entry.kinematic ? 0 : entry.mass,
                                     entry.kinematic ? btVector3(0, 0, 0) : inertia);
            entry.body->updateInertiaTensor();
        }
        if (entry.compound) {
            retired.push_back(std::move(entry.compound));
        }
        entry.compound = std::move(compound);
        btRigidBody& body = *entry.body;
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (entry.kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.forceActivationState(DISABLE_DEACTIVATION);
            velocity = angular = btVector3(0, 0, 0);
        } else {
            // Forced, because Bullet's plain setter doesn't leave DISABLE_DEACTIVATION, the state
            // of a body that was kinematic until now.
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        // setMassProps changes the static flag on its own, so the flags are set after it and
        // replace them all.
        body.setCollisionFlags(flags);
        // Keeps Bullet from putting the world's gravity on the body; PrepareStep sets it before
        // each step according to UseGravity.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setSleepingThresholds(0.1f, 0.1f);
        const btTransform pose = PoseOf(rigidbody.transform());
        body.setWorldTransform(pose);
        // The interpolation pose is Bullet's record of the previous one; left behind, it would
        // make a kinematic body seem to have rushed to its new place.
        body.setInterpolationWorldTransform(pose);
        body.setLinearVelocity(velocity);
        body.setAngularVelocity(angular);
        entry.version = rigidbody.transform().WorldVersion();
        btVector3 min, max;
        shape->getAabb(btTransform::getIdentity(), min, max);
        // For a box of size (1, 2, 0.2) the half extents are (0.5, 1, 0.1) and the radius is 0.1.
        // It is measured in body space, so the body's rotation plays no part.
        const btVector3 half = (max - min) * 0.5f;
        entry.minimumRadius = entry.solids.empty() ? 0 : std::max(half[half.minAxis()], MinimumExtent);
        world.addRigidBody(&body, 1, -1);
        entry.inWorld = true;
        entry.rebuild = false;
    }

    // A body without solids has no shape to take inertia from, so it gets its mass on each axis:
    // mass 2 gives (2, 2, 2). Otherwise the test between lone collider and compound must stay the
    // same as the one for `direct` in RebuildBody, which calls this before it sets that field.
    static btVector3 Inertia(const BodyEntry& entry, btCompoundShape& compound) {
        btVector3 inertia(1, 1, 1);
        if (entry.kinematic || entry.solids.empty()) {
            return inertia * entry.mass;
        }
        const ColliderEntry& only = *entry.solids.front();
        if (entry.solids.size() == 1 && NearPose(only.childPose, btTransform::getIdentity())) {
            only.btShape->calculateLocalInertia(entry.mass, inertia);
        } else {
            compound.calculateLocalInertia(entry.mass, inertia);
        }
        return inertia;
    }

    // Runs after the colliders are synced, since they set `rebuild`. A mass change alone is
    // handled without a rebuild. Frozen axes and continuous detection are looked at in each sync,
    // so plain assignments to the component's fields take effect.
    void SyncBody(BodyEntry& entry) {
        Rigidbody& rigidbody = *entry.rigidbody;
        if (entry.rebuild || rigidbody.IsKinematic != entry.kinematic) {
            RebuildBody(entry);
        } else if (std::max(rigidbody.Mass, 1e-7f) != entry.mass && !entry.kinematic) {
            entry.mass = std::max(rigidbody.Mass, 1e-7f);
            entry.body->setMassProps(entry.mass, Inertia(entry, *entry.compound));
            entry.body->updateInertiaTensor();
        }
        const std::uint64_t version = rigidbody.transform().WorldVersion();
        if (version != entry.version) {
            // Moved by its transform: the body jumps there.
            const btTransform pose = PoseOf(rigidbody.transform());
            entry.body->setWorldTransform(pose);
            entry.body->setInterpolationWorldTransform(pose);
            world.updateSingleAabb(entry.body.get());
            entry.body->activate();
            entry.version = version;
        }
        btRigidBody& body = *entry.body;
        const RigidbodyConstraints constraints = rigidbody.Constraints;
        const btVector3 linearFactor(
            HasConstraint(constraints, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
            HasConstraint(constraints, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
            HasConstraint(constraints, RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
        const btVector3 angularFactor(
            HasConstraint(constraints, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
            HasConstraint(constraints, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
            HasConstraint(constraints, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
        // The factor stops later forces on a frozen axis, but the speed already there has to be
        // removed too. Freezing Y turns (3, -2, 1) into (3, 0, 1).
        if (linearFactor != body.getLinearFactor()) {
            body.setLinearFactor(linearFactor);
            body.setLinearVelocity(body.getLinearVelocity() * linearFactor);
        }
        if (angularFactor != body.getAngularFactor()) {
            body.setAngularFactor(angularFactor);
            body.setAngularVelocity(body.getAngularVelocity() * angularFactor);
        }
        const bool continuous = rigidbody.CollisionDetection == CollisionDetectionMode::Continuous &&
                                entry.Dynamic() && entry.minimumRadius > 0;
        // Bullet sweeps a sphere for a body that moves farther than the threshold in one step; 0
        // turns that off. A minimum radius of 0.1 gives a threshold of 0.05 and a sphere of 0.09.
        body.setCcdMotionThreshold(continuous ? entry.minimumRadius * 0.5f : 0);
        body.setCcdSweptSphereRadius(continuous ? entry.minimumRadius * 0.9f : 0);
    }

    /// A body added since the last sync gets its Bullet side now, so that forces reach it.
    void EnsureBody(const Rigidbody& rigidbody) {
        const auto found = bodyOf.find(&rigidbody);
        if (found != bodyOf.end() && !found->second->body) {
            Sync();
        }
    }

    // Colliders go first because they fill the bodies' lists and mark them for rebuilding. Only
    // after the bodies have taken on their new shapes may `retired` be emptied, or Bullet would be
    // left pointing at freed shapes.
    void Sync() {
        for (auto& entry : colliders) {
            SyncCollider(*entry);
        }
        attachmentsChanged = false;
        for (auto& entry : bodies) {
            SyncBody(*entry);
        }
        retired.clear();
    }

    // Stepping ----------------------------------------------------------------------------------

    void PrepareStep(BodyEntry& entry, float seconds) {
        Rigidbody& rigidbody = *entry.rigidbody;
        btRigidBody& body = *entry.body;
        const Rigidbody::PendingMove move = rigidbody.TakePendingMove();
        entry.kinematicTarget.reset();
        if (move.position || move.rotation) {
            const btTransform current = body.getWorldTransform();
            btTransform target = current;
            if (move.position) {
                target.setOrigin(ToBt(*move.position));
            }
            if (move.rotation) {
                target.setRotation(ToBt(glm::normalize(*move.rotation)));
            }
            if (entry.kinematic) {
                // Travel during the step, pushing what is in the way.
                btVector3 linear, angular;
                // Going from x = 0 to x = 0.1 in 0.02 s gives 5 m/s, which is the speed that
                // bodies in contact feel.
                btTransformUtil::calculateVelocity(current, target, seconds, linear, angular);
                body.setLinearVelocity(linear);
                body.setAngularVelocity(angular);
                entry.kinematicTarget = target;
            }
            body.setWorldTransform(target);
            if (!entry.kinematic) {
                // Bullet derives a kinematic body's velocity from its previous pose.
                body.setInterpolationWorldTransform(target);
            }
            world.updateSingleAabb(&body);
            body.activate();
        }
        // Taken after a pending move has been applied, so that SweepTriggers covers only what the
        // simulation itself moved.
        entry.before = body.getWorldTransform();
        if (entry.kinematic) {
            return;
        }
        body.setGravity(rigidbody.UseGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        // Each step keeps 1 / (1 + drag * dt) of the velocity.
        const auto damping = [&](float drag) {
            const float keep = 1.0f / (1.0f + std::max(drag, 0.0f) * seconds);
            // Bullet multiplies the velocity by (1 - damping) to the power of dt, so the wanted
            // factor is raised to 1 / dt to cancel that. With drag 1 and 0.02 s, keep is 0.980 and
            // damping 0.629, and Bullet gets back to 0.980. Negative drag counts as 0.
            return 1.0f - std::pow(keep, 1.0f / seconds);
        };
        body.setDamping(damping(rigidbody.Drag), damping(rigidbody.AngularDrag));
        ClampSpin(entry);
    }

    // Shortens the spin to the limit and keeps its axis: (0, 30, 40) has length 50, and a limit of
    // 10 turns it into (0, 6, 8). It runs before and after the simulation, as contacts can add
    // spin.
    void ClampSpin(BodyEntry& entry) {
        btRigidBody& body = *entry.body;
        const float limit = std::max(entry.rigidbody->MaxAngularVelocity, 0.0f);
        const btScalar spin = body.getAngularVelocity().length();
        if (spin > limit && spin > 0) {
            body.setAngularVelocity(body.getAngularVelocity() * (limit / spin));
        }
    }

    // Writes the result of the step back to the transform. Each write is followed by storing the
    // new version; without that the next SyncBody would take it for a move by other code, set the
    // pose again and wake the body each time.
    void FinishStep(BodyEntry& entry) {
        btRigidBody& body = *entry.body;
        Transform& transform = entry.rigidbody->transform();
        // A kinematic body follows its transform, so only a requested move is written back. Its
        // velocity is cleared, or it would go on pushing in later steps without moving.
        if (entry.kinematic) {
            if (entry.kinematicTarget) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                transform.SetPositionAndRotation(ToVector(entry.kinematicTarget->getOrigin()),
                                                 ToQuaternion(entry.kinematicTarget->getRotation()));
                entry.version = transform.WorldVersion();
            }
            return;
        }
        ClampSpin(entry);
        if (!body.isActive()) {
            return;
        }
        const btTransform& pose = body.getWorldTransform();
        transform.SetPositionAndRotation(ToVector(pose.getOrigin()), ToQuaternion(pose.getRotation()));
        entry.version = transform.WorldVersion();
    }

    /// Triggers that a fast body crossed within the step, which the overlap test at its end misses.
    void SweepTriggers(BodyEntry& entry, std::map<PairKey, Touch>& now) {
        // The threshold is above 0 only for dynamic bodies set to Continuous, so others leave at
        // once. One that moved less than its smallest radius is left to the overlap test. With
        // radius 0.1, a step of 0.02 s at 50 m/s covers 1 and is swept.
        btRigidBody& body = *entry.body;
        if (body.getCcdMotionThreshold() <= 0 || entry.solids.empty()) {
            return;
        }
        const btTransform& after = body.getWorldTransform();
        if (after.getOrigin().distance(entry.before.getOrigin()) < entry.minimumRadius) {
            return;
        }
        struct Sweep final : btCollisionWorld::ConvexResultCallback {
            const Impl* impl = nullptr;
            const btCollisionObject* me = nullptr;
            std::vector<ColliderEntry*> found;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                // Lets standalone triggers through and nothing else. ShouldPair also drops the
                // triggers that ride on this same body.
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return object != me && object->getUserIndex() == StandaloneCollider &&
                       static_cast<const ColliderEntry*>(object->getUserPointer())->trigger &&
                       impl->ShouldPair(*me, *object);
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
                found.push_back(ColliderAt(result.m_hitCollisionObject, -1));
                // Returning the unchanged fraction tells Bullet to go on, so triggers behind the
                // nearest one are found too.
                return m_closestHitFraction;
            }
        } sweep;
        sweep.impl = this;
        sweep.me = &body;
        btSphereShape sphere(entry.minimumRadius);
        btTransform from(btQuaternion::getIdentity(), entry.before.getOrigin());
        btTransform to(btQuaternion::getIdentity(), after.getOrigin());
        world.convexSweepTest(&sphere, from, to, sweep);
        Collider& mine = *entry.solids.front()->collider;
        for (ColliderEntry* trigger : sweep.found) {
            if (!trigger || IgnoredPair(mine, *trigger->collider)) {
                continue;
            }
            // A touch already found by GatherTouches is kept as it is. A new one has no points,
            // and if the pair is apart after the next step, its Enter is followed by an Exit then.
            Touch& touch = now[KeyOf(mine, *trigger->collider)];
            if (!touch.first) {
                touch.first = &mine;
                touch.second = trigger->collider;
                touch.trigger = true;
            }
        }
    }

    // Turns Bullet's contact points into one Touch for each pair of colliders. A manifold between
    // bodies can hold points of several pairs, and a pair can come up with its sides swapped, so
    // points are sorted by collider key and turned to the view of `first`.
    std::map<PairKey, Touch> GatherTouches() {
        std::map<PairKey, Touch> now;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < manifold->getNumContacts(); ++j) {
                const btManifoldPoint& point = manifold->getContactPoint(j);
                // Points 0.005 apart count as touching and points 0.02 apart don't; overlapping
                // ones have a negative distance and pass.
                if (point.getDistance() > ContactOffset) {
                    continue;
                }
                ColliderEntry* a = ColliderAt(manifold->getBody0(), point.m_index0);
                ColliderEntry* b = ColliderAt(manifold->getBody1(), point.m_index1);
                if (!a || !b || a == b || IgnoredPair(*a->collider, *b->collider)) {
                    continue;
                }
                Touch& touch = now[KeyOf(*a->collider, *b->collider)];
                if (!touch.first) {
                    touch.first = a->collider;
                    touch.second = b->collider;
                    touch.trigger = a->trigger || b->trigger;
                }
                const bool aFirst = touch.first.Get() == a->collider;
                // Bullet's normal points from body 1 towards body 0.
                const Vector3 normal = ToVector(point.m_normalWorldOnB) * (aFirst ? 1.0f : -1.0f);
                ContactPoint contact;
                contact.point = ToVector((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
                contact.normal = normal;
                contact.separation = point.getDistance();
                contact.thisCollider = touch.first;
                contact.otherCollider = touch.second;
                touch.points.push_back(contact);
                // The solver's push along the normal, summed over the points as `first` feels it:
                // two points with normal (0, 1, 0) and impulses 2 and 3 give (0, 5, 0).
                touch.impulse += normal * point.getAppliedImpulse();
            }
        }
        return now;
    }

    /// Whether a touch is reported at all: collisions need a dynamic body, trigger overlaps any body.
    bool Reported(const Touch& touch) const {
        const Collider* a = touch.first.Get();
        const Collider* b = touch.second.Get();
        if (!a || !b) {
            return false;
        }
        const BodyEntry* ba = EntryOf(*a) ? EntryOf(*a)->body : nullptr;
        const BodyEntry* bb = EntryOf(*b) ? EntryOf(*b)->body : nullptr;
        if (touch.trigger) {
            return ba || bb;
        }
        return (ba && ba->Dynamic()) || (bb && bb->Dynamic());
    }

    const ColliderEntry* EntryOf(const Collider& collider) const {
        const auto found = colliderOf.find(&collider);
        return found == colliderOf.end() ? nullptr : found->second;
    }

    Vector3 VelocityOf(const Collider& collider) const {
        const ColliderEntry* entry = EntryOf(collider);
        return entry && entry->body && entry->body->body ? ToVector(entry->body->body->getLinearVelocity())
                                                         : Vector3(0);
    }

    enum class Phase { Enter, Stay, Exit };
    struct Notice {
        Phase phase;
        Touch touch;
    };

    // Compares the pairs of this step with those of the last: in both means Stay, only now means
    // Enter, only before means Exit. The notices are collected as copies before the first one goes
    // out, because a listener may remove colliders and bodies.
    void Notify(std::map<PairKey, Touch> now) {
        std::vector<Notice> notices;
        for (auto& [key, touch] : now) {
            if (!Reported(touch)) {
                continue;
            }
            const auto before = touching.find(key);
            const bool wasTouching = before != touching.end() && Reported(before->second);
            notices.push_back({wasTouching ? Phase::Stay : Phase::Enter, touch});
        }
        for (auto& [key, touch] : touching) {
            // A pair whose collider left the world ends without a notice.
            if (now.count(key) || !touch.first || !touch.second || !EntryOf(*touch.first) ||
                !EntryOf(*touch.second) || !Reported(touch)) {
                continue;
            }
            Touch ended = touch;
            // Points and impulse are from an earlier step and no longer hold, so Exit carries
            // none.
            ended.points.clear();
            ended.impulse = Vector3(0);
            notices.push_back({Phase::Exit, std::move(ended)});
        }
        touching = std::move(now);
        for (const Notice& notice : notices) {
            Deliver(notice, true);
            Deliver(notice, false);
        }
    }

    // Called twice for a notice, once for each side. The touch is stored as `first` sees it, so
    // for the second side the impulse and the normals change sign.
    void Deliver(const Notice& notice, bool firstSide) {
        Collider* self = firstSide ? notice.touch.first.Get() : notice.touch.second.Get();
        Collider* other = firstSide ? notice.touch.second.Get() : notice.touch.first.Get();
        if (!self || !other) {
            return;
        }
        Collision collision;
        if (!notice.touch.trigger) {
            collision.collider = other;
            collision.rigidbody = other->AttachedRigidbody();
            // Other minus self: 3 m/s against 1 m/s along x gives 2. Both are read after the step,
            // so the solver has already acted on them.
            collision.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
            collision.impulse = firstSide ? notice.touch.impulse : -notice.touch.impulse;
            for (const ContactPoint& point : notice.touch.points) {
                ContactPoint seen = point;
                seen.thisCollider = self;
                seen.otherCollider = other;
                if (!firstSide) {
                    seen.normal = -seen.normal;
                }
                collision.contacts.push_back(seen);
            }
        }
        const Handle<Collider> otherHandle(other);
        const auto call = [&](PhysicsListener& listener) {
            // Asked again for each listener, because one called earlier may have destroyed the
            // other collider; a trigger notice then has nothing to pass and is skipped.
            Collider* target = otherHandle.Get();
            if (notice.touch.trigger) {
                if (!target) {
                    return;
                }
                switch (notice.phase) {
                case Phase::Enter:
                    listener.OnTriggerEnter(*target);
                    break;
                case Phase::Stay:
                    listener.OnTriggerStay(*target);
                    break;
                case Phase::Exit:
                    listener.OnTriggerExit(*target);
                    break;
                }
                return;
            }
            switch (notice.phase) {
            case Phase::Enter:
                listener.OnCollisionEnter(collision);
                break;
            case Phase::Stay:
                listener.OnCollisionStay(collision);
                break;
            case Phase::Exit:
                listener.OnCollisionExit(collision);
                break;
            }
        };
        // Both owners are held by handle before the first call, since a listener on the collider's
        // object may destroy the body's object.
        const Handle<GameObject> owner(&self->gameObject());
        Rigidbody* rigidbody = self->AttachedRigidbody();
        const Handle<GameObject> bodyOwner(rigidbody ? &rigidbody->gameObject() : nullptr);
        if (owner) {
            DeliverToListeners(*owner, call);
        }
        // A collider on the same object as its body would otherwise give each listener the notice
        // twice.
        if (bodyOwner && bodyOwner.Get() != owner.Get()) {
            DeliverToListeners(*bodyOwner, call);
        }
    }

    // Notices go last, when no loop over `bodies` is running, because a listener may add or remove
    // bodies and so change that list. A time of 0 or less does nothing, which also keeps
    // PrepareStep from dividing by 0.
    void Step(float seconds) {
        if (seconds <= 0) {
            return;
        }
        Sync();
        for (auto& entry : bodies) {
            PrepareStep(*entry, seconds);
        }
        // With 0 substeps Bullet makes one step of exactly this length and neither saves up nor
        // interpolates time, so the pose read afterwards is the simulated one.
        world.stepSimulation(seconds, 0, seconds);
        for (auto& entry : bodies) {
            FinishStep(*entry);
        }
        std::map<PairKey, Touch> now = GatherTouches();
        for (auto& entry : bodies) {
            if (entry->Dynamic()) {
                SweepTriggers(*entry, now);
            }
        }
        Notify(std::move(now));
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return Static<PhysicsWorld>();
}

void PhysicsWorld::Add(Collider& collider) {
    if (impl->colliderOf.count(&collider)) {
        return;
    }
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    impl->colliderOf[&collider] = entry.get();
    impl->colliders.push_back(std::move(entry));
    // Placed at the next sync, when its shape is built.
}

void PhysicsWorld::Remove(Collider& collider) {
    const auto found = impl->colliderOf.find(&collider);
    if (found == impl->colliderOf.end()) {
        return;
    }
    ColliderEntry* entry = found->second;
    // The collider leaves Bullet before its entry goes, as its object points back at the entry.
    // The shape itself has to outlive this call, since a body may use it until the next sync.
    impl->Unplace(*entry);
    if (entry->btShape) {
        impl->retired.push_back(std::move(entry->btShape));
    }
    impl->colliderOf.erase(found);
    auto& list = impl->colliders;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == entry) {
            // The mesh arrays may still be read by a retired scaled shape: keep them with it.
            if ((*it)->meshTree) {
                impl->retired.push_back(std::move((*it)->meshTree));
            }
            list.erase(it);
            break;
        }
    }
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    // The first body on an object wins. A second one gets no entry, so Remove on it does nothing
    // and its velocities stay in the component's own fields.
    if (impl->bodyOf.count(&rigidbody) || impl->bodyOfObject.count(&rigidbody.gameObject())) {
        return; // one body an object
    }
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    impl->bodyOf[&rigidbody] = entry.get();
    impl->bodyOfObject[&rigidbody.gameObject()] = entry.get();
    impl->bodies.push_back(std::move(entry));
    impl->attachmentsChanged = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    const auto found = impl->bodyOf.find(&rigidbody);
    if (found == impl->bodyOf.end()) {
        return;
    }
    BodyEntry* entry = found->second;
    // The velocities are kept on the component, and RebuildBody gives them back if the body is
    // added again.
    if (entry->body) {
        rigidbody.velocityWhileAway = ToVector(entry->body->getLinearVelocity());
        rigidbody.angularVelocityWhileAway = ToVector(entry->body->getAngularVelocity());
    }
    for (auto& collider : impl->colliders) {
        if (collider->body == entry) {
            // Must come before `body` is cleared, as Unplace uses the body to find the list the
            // collider is in. The next sync places these colliders again, on a parent's body or as
            // static geometry.
            impl->Unplace(*collider);
            collider->body = nullptr;
            collider->child = -1;
        }
    }
    if (entry->inWorld) {
        impl->world.removeRigidBody(entry->body.get());
    }
    impl->bodyOf.erase(found);
    impl->bodyOfObject.erase(&rigidbody.gameObject());
    auto& list = impl->bodies;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == entry) {
            if ((*it)->compound) {
                impl->retired.push_back(std::move((*it)->compound));
            }
            list.erase(it);
            break;
        }
    }
    impl->attachmentsChanged = true;
}

bool PhysicsWorld::Contains(const Collider& collider) const {
    return impl->colliderOf.count(&collider) > 0;
}

Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider& collider) const {
    const ColliderEntry* entry = impl->EntryOf(collider);
    // The stored body holds while nothing is pending. Before the collider is placed, or after a
    // body came or went, the parents are searched as a sync would do.
    if (entry && entry->placed && !impl->attachmentsChanged) {
        return entry->body ? entry->body->rigidbody : nullptr;
    }
    BodyEntry* body = impl->FindBody(collider);
    return body ? body->rigidbody : nullptr;
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& rigidbody) const {
    const auto found = impl->bodyOf.find(&rigidbody);
    // Until the Bullet body exists, reads and writes go to the component's own field, from which
    // RebuildBody starts the body.
    if (found == impl->bodyOf.end() || !found->second->body) {
        return rigidbody.velocityWhileAway;
    }
    return ToVector(found->second->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& rigidbody, Vector3 velocity) {
    const auto found = impl->bodyOf.find(&rigidbody);
    if (found == impl->bodyOf.end() || !found->second->body) {
        rigidbody.velocityWhileAway = velocity;
        return;
    }
    btRigidBody& body = *found->second->body;
    // A kinematic body moves by its transform or a pending move, so a velocity set on it is
    // dropped.
    if (found->second->kinematic) {
        return;
    }
    // Multiplying by the factor keeps frozen axes still, since Bullet applies it to forces but not
    // to a velocity set directly.
    body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
    body.activate();
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rigidbody) const {
    const auto found = impl->bodyOf.find(&rigidbody);
    if (found == impl->bodyOf.end() || !found->second->body) {
        return rigidbody.angularVelocityWhileAway;
    }
    return ToVector(found->second->body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rigidbody, Vector3 velocity) {
    const auto found = impl->bodyOf.find(&rigidbody);
    if (found == impl->bodyOf.end() || !found->second->body) {
        rigidbody.angularVelocityWhileAway = velocity;
        return;
    }
    btRigidBody& body = *found->second->body;
    if (found->second->kinematic) {
        return;
    }
    body.setAngularVelocity(ToBt(velocity) * body.getAngularFactor());
    impl->ClampSpin(*found->second);
    body.activate();
}

void PhysicsWorld::ApplyForce(Rigidbody& rigidbody, Vector3 force, ForceMode mode, const Vector3* atPoint) {
    impl->EnsureBody(rigidbody);
    const auto found = impl->bodyOf.find(&rigidbody);
    if (found == impl->bodyOf.end() || !found->second->body || found->second->kinematic) {
        return;
    }
    BodyEntry& entry = *found->second;
    btRigidBody& body = *entry.body;
    // Bullet wants the point relative to the body's origin, in world axes. Without a point the
    // offset is zero and no spin results.
    const btVector3 relative =
        atPoint ? ToBt(*atPoint) - body.getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    btVector3 value = ToBt(force);
    // Modes that disregard mass are multiplied by it, as Bullet divides it out again. With mass 2,
    // an Acceleration of 3 becomes a force of 6 and adds 0.06 m/s over a step of 0.02 s, while a
    // VelocityChange of 3 becomes an impulse of 6 and adds 3 m/s at once.
    switch (mode) {
    case ForceMode::Acceleration:
        value *= entry.mass;
        [[fallthrough]];
    case ForceMode::Force:
        body.applyForce(value, relative);
        break;
    case ForceMode::VelocityChange:
        value *= entry.mass;
        [[fallthrough]];
    case ForceMode::Impulse:
        body.applyImpulse(value, relative);
        break;
    }
    body.activate();
}

void PhysicsWorld::ApplyTorque(Rigidbody& rigidbody, Vector3 torque, ForceMode mode) {
    impl->EnsureBody(rigidbody);
    const auto found = impl->bodyOf.find(&rigidbody);
    if (found == impl->bodyOf.end() || !found->second->body || found->second->kinematic) {
        return;
    }
    btRigidBody& body = *found->second->body;
    const btVector3 value = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(value);
        break;
    case ForceMode::Acceleration:
        // Through the inertia tensor, so that the angular acceleration is the one asked for.
        body.applyTorque(body.getInvInertiaTensorWorld().inverse() * value);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(value);
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
        break;
    }
    body.activate();
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rigidbody) const {
    const auto found = impl->bodyOf.find(&rigidbody);
    if (found == impl->bodyOf.end() || !found->second->body) {
        return false;
    }
    return found->second->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::SetSleeping(Rigidbody& rigidbody, bool sleeping) {
    impl->EnsureBody(rigidbody);
    const auto found = impl->bodyOf.find(&rigidbody);
    if (found == impl->bodyOf.end() || !found->second->body || found->second->kinematic) {
        return;
    }
    btRigidBody& body = *found->second->body;
    if (sleeping) {
        // A body put to sleep with speed left would go on with it when woken.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ISLAND_SLEEPING);
    } else {
        body.activate(true);
    }
}

Vector3 PhysicsWorld::Gravity() const {
    return impl->gravity;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    // A difference of up to 0.00001 on each axis counts as no change, so setting the same value
    // again doesn't wake the bodies.
    if (Near(gravity, impl->gravity)) {
        return;
    }
    impl->gravity = gravity;
    impl->world.setGravity(ToBt(gravity));
    // Resting bodies notice a new down.
    for (auto& entry : impl->bodies) {
        if (entry->body && entry->Dynamic()) {
            entry->body->activate();
        }
    }
}

bool PhysicsWorld::QueriesHitTriggers() const {
    return impl->queriesHitTriggers;
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl->queriesHitTriggers = hit;
}

void PhysicsWorld::Ignore(const Collider& a, const Collider& b, bool ignore) {
    const PairKey key = KeyOf(a, b);
    const bool changed = ignore ? impl->ignored.insert(key).second : impl->ignored.erase(key) > 0;
    if (!changed) {
        return;
    }
    // Places colliders added since the last sync, so that those with a shape can be taken out and
    // put back below.
    impl->Sync();
    // The broadphase decides pairs only when they appear: make both appear anew.
    for (const Collider* collider : {&a, &b}) {
        const ColliderEntry* entry = impl->EntryOf(*collider);
        if (!entry || !entry->placed) {
            continue;
        }
        if (entry->IsChild()) {
            if (entry->body->inWorld) {
                impl->Readd(entry->body->body.get());
            }
        } else {
            impl->Readd(entry->object.get());
        }
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    return impl->IgnoredPair(a, b);
}

std::vector<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                              QueryTriggers triggers, bool nearestOnly) {
    std::vector<RaycastHit> hits;
    const Vector3 direction = SafeNormalize(ray.direction);
    // A direction without length or a distance of 0 or less finds nothing. Written as a negation,
    // the test also turns away NaN.
    if (direction == Vector3(0) || !(maxDistance > 0)) {
        return hits;
    }
    impl->Sync();
    // Bullet needs an end point, so an infinite distance is cut to 1,000,000.
    const float length = std::min(maxDistance, 1e6f);
    const bool hitTriggers = triggers == QueryTriggers::Collide ||
                             (triggers == QueryTriggers::UseGlobal && impl->queriesHitTriggers);

    struct AllHits final : btCollisionWorld::RayResultCallback {
        int mask = 0;
        bool hitTriggers = true;
        struct Raw {
            ColliderEntry* entry;
            float fraction;
            btVector3 normal;
        };
        std::vector<Raw> raw;
        // Layer 2 is bit 2: the default mask ~(1 << 2) has it cleared, so a collider there is
        // passed over. The & 31 keeps the shift within the bits of an int.
        bool Accepts(const ColliderEntry* entry) const {
            return entry && (hitTriggers || !entry->trigger) &&
                   ((mask >> (entry->collider->gameObject().Layer() & 31)) & 1);
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() == StandaloneCollider) {
                return Accepts(static_cast<const ColliderEntry*>(object->getUserPointer()));
            }
            // A body's colliders may lie on different layers, so the body passes as a whole here
            // and addSingleResult judges the collider that was hit.
            return object->getUserIndex() == BodyObject;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const btCollisionObject* object = result.m_collisionObject;
            const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            // In a body's compound the index names the child; on a standalone mesh it names a
            // triangle and isn't wanted.
            ColliderEntry* entry = ColliderAt(object, object->getUserIndex() == BodyObject ? index : -1);
            if (!Accepts(entry)) {
                return m_closestHitFraction;
            }
            const btVector3 normal = normalInWorldSpace
                                         ? result.m_hitNormalLocal
                                         : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            raw.push_back({entry, result.m_hitFraction, normal});
            return m_closestHitFraction; // keep going: every hit is wanted
        }
    } callback;
    callback.mask = layerMask;
    callback.hitTriggers = hitTriggers;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + direction * length);
    impl->world.rayTest(from, to, callback);

    // Bullet doesn't report hits by distance. After sorting, the first one seen for a collider is
    // its nearest, and stopping after one gives the nearest of all.
    std::sort(callback.raw.begin(), callback.raw.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    std::set<const ColliderEntry*> seen;
    for (const auto& raw : callback.raw) {
        if (!seen.insert(raw.entry).second) {
            continue; // one hit a collider, the nearest
        }
        RaycastHit hit;
        // Fractions run from 0 to 1 along the ray: 0.25 of a length of 40 is a distance of 10.
        hit.distance = raw.fraction * length;
        hit.point = ray.origin + direction * hit.distance;
        Vector3 normal = SafeNormalize(ToVector(raw.normal));
        if (glm::dot(normal, direction) > 0) {
            normal = -normal; // two-sided triangles: face the ray
        }
        hit.normal = normal;
        hit.collider = raw.entry->collider;
        hit.rigidbody = raw.entry->body ? raw.entry->body->rigidbody : nullptr;
        hits.push_back(hit);
        if (nearestOnly) {
            break;
        }
    }
    return hits;
}

void PhysicsWorld::Sync() {
    impl->Sync();
}

void PhysicsWorld::Step(float seconds) {
    impl->Step(seconds);
}

} // namespace korvel
