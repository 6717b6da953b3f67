/*
 * Feeds made-up finger states to the touch controller one frame at a time and compares the
 * gestures it raises with an exact list. The fixture builds a camera, a box in front of it and the
 * controller, then subscribes to the gesture events, each of which appends a line to a shared log.
 * Tests set the fingers through Frame() or Press() and read the log, clearing it between parts so
 * that only new gestures count. Order matters in most checks, as several gestures can come from
 * one frame. A last test, without the fixture, covers the drag threshold worked out from the
 * screen's density.
 */
#include "CoreFixture.h"

#include "core/touch/TouchController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/components/Camera.h"
#include "platform/phone/Input.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

namespace Korvel::testing {
namespace {

using korvel::TouchPhase;
using korvel::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Touch::TouchController;

/// Writes each gesture as a short line: "tap 100,200 hit", "pinch 2", "end".
class TouchControllerTest : public CoreTest {
public:
    TouchControllerTest() {
        korvel::RegisterPhysicsTypes(engine.Types());
        // Taps and holds report the collider they hit, so the physics system has to be there
        // before any touch is played.
        engine.AddSystem<korvel::PhysicsSystem>();
        korvel::GameObject* eye = scene.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<korvel::Camera>();
        scene.CreateObject("Touch")->AddComponent<TouchController>();
        // A box straight ahead of the camera, under the screen's centre.
        box = scene.CreateObject("Box");
        box->transform().SetPosition({0, 0, 5});
        box->AddComponent<korvel::BoxCollider>();

        TouchController::Tapped().Subscribe(&owner, [this](Vector2 at, const korvel::RaycastHit& hit) {
            // A tap may hit nothing, so the hit is tested before its collider is read. The hold
            // below reads it directly, being raised only for a collider.
            log.push_back(
                fmt::format("tap {},{} {}", at.x, at.y, hit ? hit.collider->gameObject().Name() : "none"));
        });
        TouchController::ColliderHoldStarted().Subscribe(&owner, [this](const korvel::RaycastHit& hit) {
            log.push_back("hold " + hit.collider->gameObject().Name());
        });
        TouchController::TouchEnded().Subscribe(&owner, [this] { log.push_back("end"); });
        TouchController::SwipeMoved().Subscribe(
            &owner, [this](Vector2 d) { log.push_back(fmt::format("swipe {},{}", d.x, d.y)); });
        TouchController::Pinched().Subscribe(
            &owner, [this](float ratio) { log.push_back(fmt::format("pinch {}", ratio)); });
        TouchController::Twisted().Subscribe(
            &owner, [this](float degrees) { log.push_back(fmt::format("twist {}", degrees)); });
        TouchController::DoubleDragged().Subscribe(&owner, [this](Vector2 now, Vector2 before) {
            log.push_back(fmt::format("drag {},{} from {},{}", now.x, now.y, before.x, before.y));
        });
    }

    /// One frame with these fingers.
    void Frame(std::vector<korvel::Touch> touches) {
        korvel::Input::State().touches = std::move(touches);
        Step();
    }
    static korvel::Touch Finger(int id, Vector2 at, TouchPhase phase) {
        korvel::Touch touch;
        touch.fingerId = id;
        touch.position = at;
        touch.phase = phase;
        return touch;
    }
    /// A single touch at `at`: down, `held` frames still, up.
    void Press(Vector2 at, int held) {
        Frame({Finger(0, at, TouchPhase::Began)});
        for (int i = 0; i < held; ++i) {
            Frame({Finger(0, at, TouchPhase::Stationary)});
        }
        Frame({Finger(0, at, TouchPhase::Ended)});
        // An empty frame after the lift, so the next press starts from a screen with no finger on
        // it.
        Frame({});
    }

    korvel::Mortal owner;
    korvel::GameObject* box = nullptr;
    std::vector<std::string> log;
    /// Without a renderer the screen the camera sees is one pixel wide.
    const Vector2 centre{0.5f, 0.5f};
};

TEST_F(TouchControllerTest, ShortTouchesTapLongOnesOnlyEndAndHoldsHitColliders) {
    // The number of "swipe 0,0" lines equals the number of still frames, and "end" comes before
    // "tap".
    Press(centre, 2);
    EXPECT_THAT(log, ElementsAre("swipe 0,0", "hold Box", "swipe 0,0", "end", "tap 0.5,0.5 Box"));

    log.clear();
    Press({0.01f, 0.01f}, 1);
    EXPECT_THAT(log, ElementsAre("swipe 0,0", "end", "tap 0.01,0.01 none"))
        << "a tap on nothing is still a tap";

    log.clear();
    Press(centre, 18); // 0.3 s and more is no tap
    // A tap is logged after "end", so "end" as the last line means there was none. The hold is
    // counted because it must come once per touch, not once per frame.
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(std::count(log.begin(), log.end(), "hold Box"), 1);

    // The hold ignores the content parents' layer; the tap does not.
    box->SetLayer(29);
    log.clear();
    Press(centre, 1);
    EXPECT_THAT(log, ElementsAre("swipe 0,0", "end", "tap 0.5,0.5 Box"));
}

TEST_F(TouchControllerTest, TwoFingersPinchTwistAndDragFromTheirSecondFrame) {
    Frame({Finger(0, {200, 100}, TouchPhase::Began), Finger(1, {100, 100}, TouchPhase::Began)});
    EXPECT_THAT(log, IsEmpty()) << "the first two-finger frame only remembers";
    // The fingers go from 100 to 200 apart, a ratio of 2, and their midpoint moves from 150,100 to
    // 200,100.
    Frame({Finger(0, {300, 100}, TouchPhase::Moved), Finger(1, {100, 100}, TouchPhase::Moved)});
    EXPECT_THAT(log, ElementsAre("pinch 2", "drag 200,100 from 150,100"))
        << "after an angle of exactly 0, no twist";

    // The finger line turns a quarter anticlockwise twice; the first turn follows the angle 0.
    log.clear();
    Frame({Finger(0, {100, 300}, TouchPhase::Moved), Finger(1, {100, 100}, TouchPhase::Moved)});
    Frame({Finger(0, {0, 100}, TouchPhase::Moved), Finger(1, {100, 100}, TouchPhase::Moved)});
    // The five lines are pinch and drag from the first frame, then pinch, twist and drag from the
    // second. The first turn gives no twist because the angle before it was 0, so the only twist
    // sits at index 3.
    ASSERT_EQ(log.size(), 5u) << fmt::format("{}", fmt::join(log, "; "));
    EXPECT_EQ(log[1], "drag 100,200 from 200,100");
    EXPECT_EQ(log[3], "twist -90") << "turning anticlockwise gives negative degrees";

    // The finger left over is inert; lifting it ends the touch once.
    log.clear();
    Frame({Finger(0, {100, 100}, TouchPhase::Moved)});
    // The last finger moves 20 pixels as it lifts, and still neither a swipe nor a tap is logged.
    Frame({Finger(0, {120, 100}, TouchPhase::Ended)});
    Frame({});
    Frame({});
    EXPECT_THAT(log, ElementsAre("end"));
}

TEST_F(TouchControllerTest, FingersOnOnePointRaiseNoPinch) {
    // A ratio of 0 would shrink content to nothing, and no later ratio could scale it up again.
    Frame({Finger(0, {200, 100}, TouchPhase::Began), Finger(1, {100, 100}, TouchPhase::Began)});
    // The distances over these four frames are 100, 0, 50 and 100. The step to 0 would give a
    // ratio of 0 and the step from it a division by 0, so neither is raised; 100 / 50 gives the
    // one pinch.
    Frame({Finger(0, {100, 100}, TouchPhase::Moved), Finger(1, {100, 100}, TouchPhase::Moved)});
    Frame({Finger(0, {150, 100}, TouchPhase::Moved), Finger(1, {100, 100}, TouchPhase::Moved)});
    Frame({Finger(0, {200, 100}, TouchPhase::Moved), Finger(1, {100, 100}, TouchPhase::Moved)});
    std::vector<std::string> pinches;
    for (const std::string& line : log) {
        // Searching backwards from position 0 can match only at the start, so this keeps the pinch
        // lines and drops the drags and twists.
        if (line.rfind("pinch", 0) == 0) {
            pinches.push_back(line);
        }
    }
    EXPECT_THAT(pinches, ElementsAre("pinch 2")) << "only the frame after two distinct points";
}

TEST(EventSystemConfigTest, TheDragThresholdFollowsTheScreensDensity) {
    // The threshold is 0.1 times the density, but at least 16 pixels: 420 gives 42, 100 would give
    // 10 and is raised to 16, and a density of 0 also ends at 16.
    const std::pair<float, int> cases[] = {{420, 42}, {0, 16}, {100, 16}, {170, 17}, {1000, 100}};
    for (const auto& [dpi, pixels] : cases) {
        EXPECT_EQ(Touch::EventSystemConfig::ThresholdPixels(0.1f, dpi), pixels) << dpi;
    }
}

} // namespace
} // namespace Korvel::testing
