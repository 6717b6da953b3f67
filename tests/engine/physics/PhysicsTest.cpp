/*
 * Runs small physics scenes and checks where bodies end up, how fast they move, what rays hit and
 * which contact notices arrive. The fixture registers the physics types and adds the system before
 * a test builds its objects; Box makes a collider without a body, Ball one with a body, and
 * stepping the engine moves them. A ContactLog on an object records the notices sent to it, to be
 * compared after the steps. Gravity and ignored pairs are set through Physics itself, not on a
 * scene object, so tests that depend on a certain gravity set it themselves.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"

#include <gmock/gmock.h>

namespace korvel::testing {
namespace {

using ::testing::ElementsAre;

/// Writes the contact notices its object receives as "Enter other", "TriggerExit other", ...
class ContactLog final : public Component, public PhysicsListener {
public:
    // Holds only beginnings and ends, in order of arrival. The repeated stay notices are counted
    // apart, so the exact lists in the tests do not depend on the number of steps.
    std::vector<std::string> notices;
    // Copies of the collisions, so that contacts and velocities can still be read after the
    // callback has returned.
    std::vector<Collision> entered;
    // Counts collisions and triggers together.
    int stays = 0;

    void OnCollisionEnter(const Collision& collision) override {
        notices.push_back("Enter " + collision.gameObject()->Name());
        entered.push_back(collision);
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& collision) override {
        notices.push_back("Exit " + collision.gameObject()->Name());
    }
    void OnTriggerEnter(Collider& other) override {
        notices.push_back("TriggerEnter " + other.gameObject().Name());
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override {
        notices.push_back("TriggerExit " + other.gameObject().Name());
    }
};

class PhysicsTest : public SceneTest {
protected:
    void SetUp() override {
        RegisterPhysicsTypes(engine.Types());
        engine.AddSystem<PhysicsSystem>();
    }

    // The position is in world space even with a parent, as it is set after parenting; the size is
    // in the object's own units, so a parent's scale applies to it. The box is static until the
    // caller adds a Rigidbody.
    BoxCollider* Box(std::string name, Vector3 position, Vector3 size, Transform* parent = nullptr) {
        GameObject* object = scene.CreateObject(std::move(name), parent);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->Size = size;
        return box;
    }

    Rigidbody* Ball(std::string name, Vector3 position, float radius) {
        GameObject* object = scene.CreateObject(std::move(name));
        object->transform().SetPosition(position);
        object->AddComponent<SphereCollider>()->Radius = radius;
        return object->AddComponent<Rigidbody>();
    }

    // Counts 60 frames to the second. Adding a half rounds to the nearest whole frame, so a
    // product that falls just short of a whole number does not lose one.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(PhysicsTest, FallingBoxLandsOnStaticBoxAndRests) {
    Box("ground", {0, 0, 0}, {10, 1, 10});
    BoxCollider* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    auto* body = crate->gameObject().AddComponent<Rigidbody>();
    auto* log = crate->gameObject().AddComponent<ContactLog>();

    StepSeconds(0.3f);
    // Still in the air: at a gravity of 9.81 the speed after 0.3 s is about 2.9, while the drop of
    // two units to the ground takes about 0.64 s.
    EXPECT_LT(body->Velocity().y, -2.0f) << "falls under gravity";
    StepSeconds(3);
    // The ground's top is at 0.5 and the crate's centre half a unit above its underside.
    EXPECT_NEAR(crate->transform().Position().y, 1.0f, 0.03f);
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(Angle(crate->transform().Rotation(), Identity()), 0.0f, 1.0f) << "lands flat";
    // Exactly one notice, so the crate may not lose contact and touch down anew while it settles.
    ASSERT_THAT(log->notices, ElementsAre("Enter ground"));
    ASSERT_FALSE(log->entered.front().contacts.empty());
    const ContactPoint& contact = log->entered.front().contacts.front();
    EXPECT_GT(contact.normal.y, 0.9f) << "the normal points from the ground up into the crate";
    EXPECT_NEAR(contact.point.y, 0.5f, 0.05f);
    EXPECT_EQ(contact.otherCollider.Get()->gameObject().Name(), "ground");
    EXPECT_LT(log->entered.front().relativeVelocity.y, 0) << "seen from the crate, the ground comes up";
    EXPECT_GT(log->stays, 10);
}

// A ball at 60 m/s covers 1.2 m a step: it must still meet each thin obstacle.
TEST_F(PhysicsTest, FastBallMeetsThinObstacles) {
    enum class Kind { Wall, GoalVolume, Keeper };
    for (Kind kind : {Kind::Wall, Kind::GoalVolume, Kind::Keeper}) {
        // A new engine for each obstacle, so no ball, contact or obstacle carries over from the
        // case before.
        Engine fresh;
        RegisterPhysicsTypes(fresh.Types());
        fresh.AddSystem<PhysicsSystem>();
        Scene& world = fresh.GetScene();
        // Without gravity the ball flies straight along z, at the height of the obstacle's centre.
        Physics::SetGravity({0, 0, 0});

        GameObject* obstacle = world.CreateObject("obstacle");
        obstacle->transform().SetPosition({0, 0, 5});
        if (kind == Kind::Keeper) {
            auto* capsule = obstacle->AddComponent<CapsuleCollider>();
            capsule->Radius = 0.05f;
            capsule->Height = 2;
            // Makes the keeper a moving body in its own right, unlike the wall and the goal
            // volume, which are colliders without one.
            obstacle->AddComponent<Rigidbody>()->IsKinematic = true;
        } else {
            auto* box = obstacle->AddComponent<BoxCollider>();
            // The wall fills z from 4.99 to 5.01. In steps of 1.2 the ball's centre goes from 4.8
            // to 6.0, covering 4.69 to 4.91 and then 5.89 to 6.11, so it overlaps the wall at
            // neither place. Only a test along the path finds it.
            box->Size = {2, 2, 0.02f};
            box->IsTrigger = kind == Kind::GoalVolume;
        }
        GameObject* ball = world.CreateObject("ball");
        ball->AddComponent<SphereCollider>()->Radius = 0.11f;
        auto* body = ball->AddComponent<Rigidbody>();
        body->CollisionDetection = CollisionDetectionMode::Continuous;
        auto* log = ball->AddComponent<ContactLog>();
        body->SetVelocity({0, 0, 60});
        // Half a second, enough for 30 units of free flight, so a ball that passes is far beyond
        // 10.
        for (int i = 0; i < 30; ++i) {
            fresh.Frame(1.0f / 60);
        }
        if (kind == Kind::GoalVolume) {
            EXPECT_THAT(log->notices, ElementsAre("TriggerEnter obstacle", "TriggerExit obstacle"));
            EXPECT_GT(ball->transform().Position().z, 10) << "a trigger lets the ball pass";
        } else {
            EXPECT_LT(ball->transform().Position().z, 5)
                << "tunnelled through obstacle " << static_cast<int>(kind);
            // Only the entry is required; whether the ball has parted from the obstacle by now is
            // left open.
            EXPECT_THAT(log->notices, ::testing::Contains("Enter obstacle"));
        }
    }
}

TEST_F(PhysicsTest, TriggerReportsEnterStayAndExitToBothSides) {
    BoxCollider* gate = Box("gate", {0, 0, 0}, {2, 0.5f, 2});
    gate->IsTrigger = true;
    auto* gateLog = gate->gameObject().AddComponent<ContactLog>();
    // The ball falls through the gate, which reaches from -0.25 to 0.25, and is inside it for
    // several steps, so there are stays to count between entering and leaving.
    Rigidbody* ball = Ball("ball", {0, 2, 0}, 0.1f);
    auto* ballLog = ball->gameObject().AddComponent<ContactLog>();

    StepSeconds(1.5f);
    EXPECT_LT(ball->transform().Position().y, -1) << "a trigger holds nothing up";
    EXPECT_THAT(gateLog->notices, ElementsAre("TriggerEnter ball", "TriggerExit ball"));
    EXPECT_THAT(ballLog->notices, ElementsAre("TriggerEnter gate", "TriggerExit gate"));
    EXPECT_GT(gateLog->stays, 0);

    // Two static colliders report nothing to each other.
    Box("wall", {0, 0, 0}, {1, 1, 1});
    StepSeconds(0.2f);
    // The wall overlaps the gate, but neither has a body, so the two notices from the ball remain
    // the only ones.
    EXPECT_EQ(gateLog->notices.size(), 2u);
}

// Drops two equal balls on the same ground and ignores the ground for one of them; the other shows
// that only the named pair is affected.
TEST_F(PhysicsTest, IgnoredPairPassesThroughAndReportsNothing) {
    BoxCollider* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    Rigidbody* ghost = Ball("ghost", {0, 2, 0}, 0.25f);
    Rigidbody* solid = Ball("solid", {3, 2, 0}, 0.25f);
    auto* log = ghost->gameObject().AddComponent<ContactLog>();
    Physics::IgnoreCollision(*ghost->GetComponent<Collider>(), *ground);
    // Asked with the two colliders the other way round: the order of a pair does not matter.
    EXPECT_TRUE(Physics::IsCollisionIgnored(*ground, *ghost->GetComponent<Collider>()));

    StepSeconds(1.5f);
    EXPECT_LT(ghost->transform().Position().y, -2);
    // The ground's top at 0.5 plus the radius of 0.25.
    EXPECT_NEAR(solid->transform().Position().y, 0.75f, 0.03f);
    EXPECT_TRUE(log->notices.empty());

    // Ignoring a pair that rests in contact lets it drop at once.
    Physics::IgnoreCollision(*solid->GetComponent<Collider>(), *ground);
    StepSeconds(0.5f);
    // Half a second of free fall is about 1.2 units, which takes the ball from 0.75 to below zero.
    // A contact kept alive from before would hold it up.
    EXPECT_LT(solid->transform().Position().y, 0);
}

// Three boxes stand in line along z: the trigger volume from 1.5 to 2.5, near from 4.5 to 5.5 on
// layer 8, and far from 9.5 to 10.5. The queries leave out one after the other.
TEST_F(PhysicsTest, RaycastRespectsLayersTriggersAndDistance) {
    BoxCollider* near = Box("near", {0, 0, 5}, {1, 1, 1});
    near->gameObject().SetLayer(8);
    Box("far", {0, 0, 10}, {1, 1, 1});
    BoxCollider* volume = Box("volume", {0, 0, 2}, {1, 1, 1});
    volume->IsTrigger = true;
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "volume") << "queries see triggers by default";
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.transform()->gameObject().Name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_FALSE(hit.rigidbody);

    // The mask has one bit for each layer; with bit 8 cleared and triggers ignored, far is the
    // first box left.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, ~(1 << 8), QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject().Name(), "far");
    // Its front face is at 9.5, just past the limit of 9.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 9, ~(1 << 8), QueryTriggers::Ignore)) << "beyond the distance";
    // A miss clears the hit, so nothing of the earlier result is left in it.
    EXPECT_FALSE(hit);

    std::vector<std::string> names;
    for (const RaycastHit& each : Physics::RaycastAll(ray, 100, 1 << 0)) {
        names.push_back(each.collider->gameObject().Name());
    }
    // Sorted by distance and not by creation, since far was made before volume. Near is missing
    // because the mask holds layer 0 alone.
    EXPECT_THAT(names, ElementsAre("volume", "far"));
}

TEST_F(PhysicsTest, PrimitivesCollideAsTheyAreDrawn) {
    GameObject* floor = Primitives::Create(PrimitiveType::Plane);
    ASSERT_NE(floor->GetComponent<MeshCollider>(), nullptr);
    GameObject* cube = Primitives::Create(PrimitiveType::Cube);
    // Moved away from the origin, so that it is out of the way of the rays and of the ball below.
    cube->transform().SetPosition({3, 2, 0});
    EXPECT_NE(cube->GetComponent<BoxCollider>(), nullptr);
    EXPECT_NE(Primitives::Create(PrimitiveType::Cylinder)->GetComponent<CapsuleCollider>(), nullptr);

    RaycastHit hit;
    // The plane's mesh reaches 5 units out; the collider takes its triangles from the drawn mesh.
    ASSERT_TRUE(Physics::Raycast({{4.9f, 10, 4.9f}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), floor->Name());
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    // Just outside the edge at 5, while the ray at 4.9 hit: the collider ends where the drawn mesh
    // does.
    EXPECT_FALSE(Physics::Raycast({{5.1f, 10, 0}, {0, -1, 0}}, hit));

    Rigidbody* ball = Ball("ball", {-2, 1, 0}, 0.25f);
    StepSeconds(1.5f);
    EXPECT_NEAR(ball->transform().Position().y, 0.25f, 0.02f) << "rests on the plane";
}

TEST_F(PhysicsTest, CollidersFollowMovedScaledParentsAndInactiveOnesTakeNoPart) {
    GameObject* parent = scene.CreateObject("parent");
    // Made at the origin with its parent still there, so the ray at x = 3 misses at first. The
    // move and the scaling that follow touch the parent alone.
    Box("child", {0, 0, 0}, {1, 1, 1}, &parent->transform());
    RaycastHit hit;
    const Ray down{{3, 10, 0}, {0, -1, 0}};
    EXPECT_FALSE(Physics::Raycast(down, hit));

    parent->transform().SetPosition({3, 0, 0});
    parent->transform().SetLocalScale({2, 4, 2});
    Step();
    ASSERT_TRUE(Physics::Raycast(down, hit));
    // A unit box scaled by 4 and centred at y = 0 has its top at 2; scaled by 2 around x = 3 it
    // reaches from 2 to 4, so the ray at 3.9 hits as well.
    EXPECT_NEAR(hit.point.y, 2, 1e-3f) << "the child's box is 4 high now";
    EXPECT_TRUE(Physics::Raycast({{3.9f, 10, 0}, {0, -1, 0}}, hit)) << "and 2 wide";
    const Bounds bounds = hit.collider->WorldBounds();
    EXPECT_NEAR(bounds.Size().x, 2, 1e-4f);
    EXPECT_NEAR(bounds.Size().y, 4, 1e-4f);

    // Queries between steps see the latest poses too.
    parent->transform().SetPosition({-3, 0, 0});
    // No Step comes between the move and the ray, so the query itself has to take up the new pose.
    EXPECT_FALSE(Physics::Raycast(down, hit));

    parent->transform().SetPosition({3, 0, 0});
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(down, hit));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(down, hit));
    // Switches off the collider alone; its object and the parent stay active.
    hit.collider->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(down, hit));
}

// The cart has a body but no collider of its own, and its child has a collider but no body.
// Together they must act as one body, with notices going to the cart.
TEST_F(PhysicsTest, RigidbodyCarriesChildCollidersAndReportsToItsObject) {
    Box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* cart = scene.CreateObject("cart");
    cart->transform().SetPosition({0, 3, 0});
    auto* log = cart->AddComponent<ContactLog>();
    Box("wheel", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, &cart->transform())
        ->transform()
        .SetLocalPosition({0, -0.5f, 0});
    cart->AddComponent<Rigidbody>();
    StepSeconds(2);
    // The ground's top at 0.5, half the wheel's size of 0.5, and the 0.5 the wheel hangs below the
    // cart: 0.5 + 0.25 + 0.5 = 1.25.
    EXPECT_NEAR(cart->transform().Position().y, 1.25f, 0.02f) << "rests on the child's box";
    EXPECT_THAT(log->notices, ElementsAre("Enter ground"));
    // The contact still names the child's collider, even though the notice went to the cart.
    EXPECT_EQ(log->entered.front().contacts.front().thisCollider->gameObject().Name(), "wheel");
}

TEST_F(PhysicsTest, ForceModesAndGravity) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        Vector3 expected; // velocity after one second of pushing (0, 0, 4) with mass 2
        bool everyStep;
    };
    const Case cases[] = {
        {ForceMode::Force, {0, 0, 2}, true},
        {ForceMode::Acceleration, {0, 0, 4}, true},
        {ForceMode::Impulse, {0, 0, 2}, false},
        {ForceMode::VelocityChange, {0, 0, 4}, false},
    };
    // A push of 4 on a mass of 2 changes the speed by 2 in the modes that take account of mass and
    // by 4 in those that do not. The first two modes act over time and are applied in 50 steps of
    // 0.02 s, one second in all; the others take effect in full at once.
    for (const Case& c : cases) {
        Rigidbody* body = Ball("body", {0, 0, 0}, 0.5f);
        body->Mass = 2;
        if (c.everyStep) {
            for (int i = 0; i < 50; ++i) {
                body->AddForce({0, 0, 4}, c.mode);
                engine.Frame(0.02f);
            }
        } else {
            body->AddForce({0, 0, 4}, c.mode);
            engine.Frame(0.02f);
        }
        EXPECT_NEAR(body->Velocity().z, c.expected.z, 1e-3f) << static_cast<int>(c.mode);
        // Removed at once, as the next body starts from the same place and would otherwise collide
        // with this one.
        scene.DestroyImmediate(&body->gameObject());
    }

    // Gravity may turn at run time; bodies without UseGravity ignore it.
    Rigidbody* falling = Ball("falling", {0, 0, 0}, 0.5f);
    Rigidbody* floating = Ball("floating", {5, 0, 0}, 0.5f);
    floating->UseGravity = false;
    Physics::SetGravity({2, 0, 0});
    StepSeconds(1);
    EXPECT_NEAR(falling->Velocity().x, 2, 0.05f);
    EXPECT_NEAR(glm::length(floating->Velocity()), 0, 1e-5f);
}

TEST_F(PhysicsTest, BouncyMaterialBouncesAndKinematicBodiesMoveByCommand) {
    BoxCollider* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    // With the Maximum rule the ball's 0.9 counts even if the ground's bounciness is lower.
    auto bouncy =
        PhysicsMaterial::FromJson(R"({"Bounciness": 0.9, "BounceCombine": "Maximum"})", "ball.json");
    ASSERT_TRUE(bouncy) << bouncy.Error();
    Rigidbody* ball = Ball("ball", {0, 5.5f, 0}, 0.5f);
    ball->GetComponent<Collider>()->Material = *bouncy;
    float lowest = 100, highestAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        engine.Frame(0.02f);
        const float y = ball->transform().Position().y;
        lowest = std::min(lowest, y);
        // Heights count only after the velocity has first turned upwards; otherwise the start at
        // 5.5 would pass for the highest bounce.
        bounced = bounced || ball->Velocity().y > 0;
        if (bounced) {
            highestAfterBounce = std::max(highestAfterBounce, y);
        }
    }
    EXPECT_GT(lowest, 0.8f);
    // The ball touches with its centre at 1, after a fall of 4.5. Keeping 0.9 of its speed it
    // rises 0.81 * 4.5, about 3.6, to a height of about 4.6.
    EXPECT_GT(highestAfterBounce, 3.5f) << "kept most of its height";
    EXPECT_LT(highestAfterBounce, 5.5f);

    EXPECT_FALSE(PhysicsMaterial::FromJson(R"({"Bounce": 1})", "bad.json")) << "unknown fields fail";
    (void)ground;

    // A kinematic body goes where it is told, and shoves a dynamic one aside.
    Physics::SetGravity({0, 0, 0});
    GameObject* pusher = scene.CreateObject("pusher");
    // At z = 20 the second part is well clear of the ground, which ends at z = 5, and of the
    // bouncing ball.
    pusher->transform().SetPosition({-3, 3, 20});
    pusher->AddComponent<BoxCollider>();
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->IsKinematic = true;
    Rigidbody* target = Ball("target", {0, 3, 20}, 0.5f);
    for (int i = 0; i < 100; ++i) {
        // The target is reckoned from the current position, so the moves add up: 100 times 0.05
        // takes the pusher from -3 to 2, at 0.05 / 0.02 = 2.5 units a second.
        kinematic->MovePosition(pusher->transform().Position() + Vector3(0.05f, 0, 0));
        engine.Frame(0.02f);
    }
    EXPECT_NEAR(pusher->transform().Position().x, 2, 1e-3f);
    EXPECT_GT(target->transform().Position().x, 2.5f);
    EXPECT_GT(target->Velocity().x, 2.0f) << "the push gives it the pusher's speed";
}

// Gravity pulls along the frozen axis and an impulse turns the body about y; neither may have an
// effect, while the free x axis carries it one unit in a second.
TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
    Physics::SetGravity({0, -9.81f, 0});
    Rigidbody* body = Ball("body", {0, 0, 0}, 0.5f);
    body->Constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body->SetVelocity({1, 0, 0});
    body->AddTorque({0, 10, 0}, ForceMode::Impulse);
    StepSeconds(1);
    EXPECT_NEAR(body->transform().Position().y, 0, 1e-5f);
    EXPECT_NEAR(body->transform().Position().x, 1, 0.02f);
    EXPECT_NEAR(glm::length(body->AngularVelocity()), 0, 1e-5f);
}

TEST_F(PhysicsTest, MeshCollidersFromTriangles) {
    // A floor of two triangles, and a ball on top of it; plus a triangle that names a missing vertex.
    auto floor = std::make_shared<TriangleMesh>();
    floor->positions = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // There are four vertices, so index 99 lies outside the list. The ball coming to rest shows
    // that the two complete triangles still carry it.
    floor->indices = {0, 2, 1, 0, 3, 2, 0, 1, 99};
    GameObject* ground = scene.CreateObject("ground");
    ground->transform().SetLocalScale({1, 1, 2});
    ground->AddComponent<MeshCollider>()->SharedMesh = floor;
    // The mesh itself ends at z = 5; only with the scale of 2 does the floor reach 10, so at z = 8
    // the ball lands only if the scale is applied.
    Rigidbody* ball = Ball("ball", {0, 2, 8}, 0.5f);
    StepSeconds(2);
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.03f) << "rests on the scaled floor at z = 8";

    // A convex hull on a body: a box of eight corners that lands flat.
    auto cube = std::make_shared<TriangleMesh>();
    for (int i = 0; i < 8; ++i) {
        // Each of the three low bits of i chooses the sign on one axis: i = 5, binary 101, gives
        // (0.5, -0.5, 0.5). The mesh gets no indices, so the hull has to come from the points
        // alone.
        cube->positions.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    GameObject* crate = scene.CreateObject("crate");
    crate->transform().SetPosition({3, 3, 0});
    auto* hull = crate->AddComponent<MeshCollider>();
    hull->SharedMesh = cube;
    hull->Convex = true;
    crate->AddComponent<Rigidbody>();
    StepSeconds(2);
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{3, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "crate");
    // The crate rests with its centre at 0.5, so its top is at 1.
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);

    // Without triangles a mesh collider takes no part.
    GameObject* empty = scene.CreateObject("empty");
    empty->transform().SetPosition({-3, 0, 0});
    empty->AddComponent<MeshCollider>();
    // The ray goes through the empty object's position and must reach the ground behind it.
    EXPECT_TRUE(Physics::Raycast({{-3, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "ground");
}

} // namespace
} // namespace korvel::testing
