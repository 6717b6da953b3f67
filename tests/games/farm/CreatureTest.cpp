/*
 * Runs the farm's creatures through simulated frames and checks where they stand, which way they
 * face and what they play. The fixture sets up physics and audio, and its helpers put items and
 * walls under one placement object. A test adds a behaviour to an item, switches it on with
 * ToggleEnabled or SetEnabled, steps the scene and compares position, heading, camera or sound.
 * Several expectations hang on the exact frame at which a behaviour first runs, so the order of
 * creating, enabling and stepping matters.
 */
#include "games/farm/FarmTypes.h"
#include "games/farm/creatures/PlunLandFollow.h"
#include "games/farm/creatures/PlunLandLookAt.h"
#include "games/farm/creatures/PlunLandRandomAnimation.h"
#include "games/farm/creatures/PlunLandWander.h"
#include "games/farm/items/PlunLandItemComponent.h"

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/SceneFixture.h"
#include "platform/phone/Screen.h"

#include <gtest/gtest.h>

namespace Korvel::Farm {
namespace {

using korvel::Vector3;

/// Heading about +Y in degrees, -180..180, positive to the right.
float Yaw(const korvel::Transform& transform) {
    // Angles above 180 wrap to negative ones: 350 becomes -10, while 180 stays 180. Without this a
    // slight turn to the left would read as almost a full circle.
    const float y = transform.EulerAngles().y;
    return y > 180 ? y - 360 : y;
}

class CreatureTest : public korvel::testing::SceneTest {
public:
    CreatureTest() {
        korvel::Log::SetEcho(false);
        korvel::RegisterPhysicsTypes(engine.Types());
        engine.AddSystem<korvel::PhysicsSystem>();
        engine.AddSystem<korvel::AudioSystem>();
        RegisterFarmTypes(engine.Types());
        placement = scene.CreateObject("Placement");
    }
    ~CreatureTest() override { korvel::Log::SetEcho(true); }

    /// A farm item of `kind` at `at`, facing +Z.
    korvel::GameObject* Item(const std::string& kind, Vector3 at) {
        auto* object = scene.CreateObject(kind, &placement->transform());
        object->transform().SetPosition(at);
        // The same string is what the tests put in IdToFollow and IdToLookAt to name a target.
        object->AddComponent<PlunLandItemComponent>()->Data->ID = kind;
        return object;
    }
    /// On the layer that taps pass through, as the farm's edge is.
    void Wall(Vector3 at) {
        auto* wall = scene.CreateObject("Wall", &placement->transform());
        wall->SetLayer(2);
        wall->transform().SetPosition(at);
        // A thin panel: placed at y 0.05 it spans heights 0 to 0.1, and at z 0.15 its near side is
        // at 0.14, just ahead of a creature at the origin.
        wall->AddComponent<korvel::BoxCollider>()->Size = {0.1f, 0.1f, 0.02f};
    }

    korvel::GameObject* placement = nullptr;
};

TEST_F(CreatureTest, AWandererStandsUntilEnabledTurnsAwayFromAnObstacleAndSpeedsUpFromAStop) {
    auto* wanderer = Item("bunny", {0, 0, 0})->AddComponent<PlunLandWander>();
    wanderer->TurnSpeed = 90;
    Wall({0, 0.05f, 0.15f});
    Step(10);
    EXPECT_EQ(wanderer->transform().Position(), Vector3(0, 0, 0)) << "nothing moves before the first tap";

    wanderer->ToggleEnabled();
    // One frame must be enough to notice the wall and turn instead of walking.
    Step();
    ASSERT_EQ(wanderer->State(), PlunLandWalker::WanderState::Turn) << "the wall is in the way";
    EXPECT_EQ(wanderer->CurrentSpeed(), 0);
    int frames = 0;
    // At 90 degrees a second a turn of 120 takes 80 frames. The limit of 200 keeps a creature that
    // goes on turning from hanging the test.
    while (wanderer->State() == PlunLandWalker::WanderState::Turn && frames++ < 200) {
        EXPECT_EQ(wanderer->transform().Position(), Vector3(0, 0, 0)) << "it turns on the spot";
        Step();
    }
    // It may turn to either side, so only the size of the turn is compared.
    const float turned = std::abs(Yaw(wanderer->transform()));
    EXPECT_GE(turned, 60);
    EXPECT_LE(turned, 121);

    // Free of the wall, it accelerates by 1 a second squared along its own forward axis.
    Step(30);
    EXPECT_EQ(wanderer->State(), PlunLandWalker::WanderState::Move);
    EXPECT_NEAR(wanderer->CurrentSpeed(), 0.5f, 0.02f);
    // It turned at the origin, so its position is also the path walked. Half a second from rest at
    // 1 a second squared covers about 0.125, hence the bound of 0.1, and a dot product near 1
    // means that the path follows its heading.
    const Vector3 walked = wanderer->transform().Position();
    EXPECT_GT(glm::length(walked), 0.1f);
    EXPECT_NEAR(glm::dot(glm::normalize(walked), wanderer->transform().Forward()), 1, 1e-3f);

    // A second tap stops it where it stands.
    wanderer->ToggleEnabled();
    Step(10);
    EXPECT_EQ(wanderer->State(), PlunLandWalker::WanderState::Idle);
    EXPECT_EQ(wanderer->transform().Position(), walked);
}

TEST_F(CreatureTest, AFollowerStopsBesideItsTargetAndWalksOnAFrameAfterItMoves) {
    korvel::GameObject* bunny = Item("bunny", {0, 0, 0.25f});
    auto* sheep = Item("sheep", {0, 0, 0})->AddComponent<PlunLandFollow>();
    sheep->IdToFollow = "bunny";
    sheep->SetEnabled(true);
    Step(10);
    EXPECT_EQ(sheep->transform().Position(), Vector3(0, 0, 0)) << "within 1.5 x Distance it stands";

    // Now about 1.41 away and 45 degrees to the right, so the sheep has to start walking as well
    // as turn.
    bunny->transform().SetPosition({1, 0, 1});
    Step();
    EXPECT_EQ(sheep->transform().Position(), Vector3(0, 0, 0)) << "the first frame only ends the standing";
    Step();
    EXPECT_GT(sheep->transform().Position().z, 0);
    Step(60);
    EXPECT_GT(Yaw(sheep->transform()), 20) << "it steers towards the bunny on its right";
}

TEST_F(CreatureTest, AFollowerWhoseTargetWasAwayAtItsFirstFrameNeverSteers) {
    korvel::GameObject* bunny = Item("bunny", {1, 0, 1});
    // Hidden before the sheep's first frame and shown again after it: a target missed then is not
    // taken up later. Had it been, the sheep would have turned towards 45 degrees.
    bunny->SetActive(false);
    auto* sheep = Item("sheep", {0, 0, 0})->AddComponent<PlunLandFollow>();
    sheep->IdToFollow = "bunny";
    sheep->SetEnabled(true);
    Step();
    bunny->SetActive(true);
    Step(120);
    EXPECT_EQ(Yaw(sheep->transform()), 0);
    EXPECT_GT(sheep->transform().Position().z, 0.5f) << "it walks like a wanderer";
}

TEST_F(CreatureTest, ALookAtFigureTurnsItsPivotAndShowsItsCameraOnlyWhileTurning) {
    // Set before the figure's first frame, since its camera's viewport is worked out from the
    // screen size.
    korvel::Screen::State().width = 540;
    korvel::Screen::State().height = 960;
    struct Case {
        bool withTarget;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.withTarget ? "with a target" : "without one");
        if (c.withTarget) {
            Item("bunny", {1, 0, 1});
        }
        korvel::GameObject* gnome = Item("gnome", {0, 0, 0});
        korvel::GameObject* head = scene.CreateObject("Head", &gnome->transform());
        auto* cam = gnome->AddComponent<korvel::Camera>();
        auto* figure = gnome->AddComponent<PlunLandLookAt>();
        figure->IdToLookAt = "bunny";
        figure->PivotToTurn = head;
        Step();
        // The width is 0.3 x 960 / 540, about 0.533. On a 540 wide screen that is 288 pixels, the
        // same as 0.3 of the height, so the picture is square.
        EXPECT_EQ(cam->ViewportRect, (korvel::Rect{0, 0.7f, 0.3f * 960 / 540, 0.3f}));
        EXPECT_FALSE(cam->Enabled());

        figure->ToggleEnabled();
        EXPECT_TRUE(cam->Enabled());
        Step(30);
        if (c.withTarget) {
            // The bunny at (1, 0, 1) lies at 45 degrees; the extra five seconds let the head
            // settle there.
            Step(300);
            EXPECT_NEAR(Yaw(head->transform()), 45, 1) << "it faces the bunny";
        } else {
            // Without a target it just keeps turning: 30 frames are half a second, which makes 100
            // degrees.
            EXPECT_NEAR(Yaw(head->transform()), 100, 1) << "200 degrees a second";
        }
        EXPECT_EQ(Yaw(gnome->transform()), 0) << "only the pivot turns";

        figure->ToggleEnabled();
        EXPECT_FALSE(cam->Enabled());
        const float stopped = Yaw(head->transform());
        Step(10);
        EXPECT_EQ(Yaw(head->transform()), stopped);
        // Takes this case's figure and bunny away together. The fixture's pointer is dead after
        // this, so a new placement must follow before the next item is made.
        scene.DestroyImmediate(placement);
        placement = scene.CreateObject("Placement");
    }
}

TEST_F(CreatureTest, ARandomAnimationItemPlaysOneClipAtATimeAndNothingWithoutClips) {
    korvel::GameObject* cow = Item("cow", {0, 0, 0});
    auto* source = cow->AddComponent<korvel::AudioSource>();
    source->PlayOnAwake = false;
    auto* moo = cow->AddComponent<PlunLandRandomAnimation>();
    moo->Source = source;
    Step();
    moo->ToggleEnabled();
    EXPECT_FALSE(source->IsPlaying()) << "an empty list does nothing";

    // Each clip lasts one second, so the half second stepped below leaves it still sounding when
    // the taps come.
    moo->AudioClips = {korvel::AudioClip::Create("moo0", 44100, 1, 44100),
                       korvel::AudioClip::Create("moo1", 44100, 1, 44100)};
    moo->ToggleEnabled();
    ASSERT_TRUE(source->IsPlaying());
    const auto first = source->Clip;
    Step(30);
    const float played = source->Time();
    EXPECT_GT(played, 0.3f);
    // No frame passes between the taps, so the time must stay exactly where it was, and a restart
    // would set it back. Repeating the tap makes it likelier that a fresh pick among the two clips
    // would be noticed.
    for (int tap = 0; tap < 5; ++tap) {
        moo->ToggleEnabled();
    }
    EXPECT_EQ(source->Clip, first) << "a tap while it sounds does nothing";
    EXPECT_FLOAT_EQ(source->Time(), played);
}

} // namespace
} // namespace Korvel::Farm
