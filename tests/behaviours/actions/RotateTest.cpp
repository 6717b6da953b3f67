/*
 * Checks the speed and the axes of the spin, and how a touch held on the content interrupts it.
 * The hold and release events are raised by hand, so each case decides exactly when a touch begins
 * and ends. The effect is measured as the angle gained over a known number of frames.
 */
#include "behaviours/BehavioursFixture.h"

#include "base/Maths.h"
#include "behaviours/actions/Rotate.h"

namespace Korvel::testing {
namespace {

using Behaviours::Rotate;
using Touch::TouchController;

// The object needs its collider before this is called. The other fields keep their defaults, as
// the cases differ only in which object is held.
korvel::RaycastHit HitOn(korvel::GameObject& object) {
    korvel::RaycastHit hit;
    hit.collider = object.GetComponent<korvel::Collider>();
    return hit;
}

TEST_F(BehavioursTest, RotateSpinsTheContentTenDegreesASecondPerUnitAboutItsOwnAxes) {
    // With the content tipped by 90 degrees, a turn about its own y axis differs from one about
    // the world's, so the wrong axis would show.
    content->transform().SetLocalEulerAngles({90, 0, 0});
    auto* rotate = Add<Rotate>();
    rotate->YSpeed = 1.5f;
    rotate->Init();
    Step(60);
    // 1.5 units at ten degrees a second for one second make 15 degrees. The factor on the right
    // applies the turn in the content's own frame.
    const korvel::Quaternion expected = korvel::Euler(90, 0, 0) * korvel::Euler(0, 15, 0);
    EXPECT_LT(korvel::Angle(content->transform().LocalRotation(), expected), 0.05f);
}

TEST_F(BehavioursTest, AHoldOnTheContentStopsOrPausesTheSpin) {
    korvel::GameObject* child = scene.CreateObject("child", &content->transform());
    child->AddComponent<korvel::BoxCollider>();
    korvel::GameObject* other = AddContent("other");
    other->AddComponent<korvel::BoxCollider>();
    struct Case {
        RotateBehaviourTouchAction action;
        korvel::GameObject* held;
        bool spinsWhileHeld;
        bool spinsAfterRelease;
    };
    // The held object is a child of the content, which counts as holding the content, or a
    // separate item, which does not. StopOnTouch outlasts the release; PauseOnHold ends with it.
    const Case cases[] = {
        {RotateBehaviourTouchAction::None, child, true, true},
        {RotateBehaviourTouchAction::StopOnTouch, child, false, false},
        {RotateBehaviourTouchAction::StopOnTouch, other, true, true},
        {RotateBehaviourTouchAction::PauseOnHold, child, false, true},
    };
    for (const Case& c : cases) {
        content->transform().SetLocalRotation(korvel::Identity());
        auto* rotate = Add<Rotate>();
        rotate->YSpeed = 1;
        rotate->TouchAction = c.action;
        rotate->Init();
        TouchController::ColliderHoldStarted().Raise(HitOn(*c.held));
        Step(6);
        // Six frames are a tenth of a second, so a running spin of speed 1 gains one degree.
        const float held = content->transform().LocalEulerAngles().y;
        EXPECT_NEAR(held, c.spinsWhileHeld ? 1.0f : 0.0f, 0.01f) << static_cast<int>(c.action);
        TouchController::TouchEnded().Raise();
        Step(6);
        EXPECT_NEAR(content->transform().LocalEulerAngles().y - held, c.spinsAfterRelease ? 1.0f : 0.0f,
                    0.01f)
            << static_cast<int>(c.action);
        // Removed at once and not at a later frame, so that this behaviour neither turns the
        // content nor hears the touches during the next case.
        scene.DestroyImmediate(rotate);
    }

    // A further Init restarts a stopped spin.
    auto* rotate = Add<Rotate>();
    rotate->YSpeed = 1;
    rotate->TouchAction = RotateBehaviourTouchAction::StopOnTouch;
    rotate->Init();
    TouchController::ColliderHoldStarted().Raise(HitOn(*child));
    // Comes while the touch is still held, so it is the Init that lifts the stop and not a
    // release.
    rotate->Init();
    // The rotation is not reset after the loop, so only the gain from here is compared.
    const float before = content->transform().LocalEulerAngles().y;
    Step(6);
    EXPECT_NEAR(content->transform().LocalEulerAngles().y - before, 1.0f, 0.01f);
}

} // namespace
} // namespace Korvel::testing
