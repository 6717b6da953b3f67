/*
 * Checks when each kind of launcher starts its target: on a tap, a tracking change, a distance
 * crossing, a delay or a UI button click. A test adds a launcher to the fixture's content, sets
 * its fields and then calls Init, which arms it. It then raises the event or steps frames and
 * reads how often the counting behaviour was started. That counter is shared by all launchers of a
 * test, so the expected values are running totals unless the test resets it.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/launchers/OnClick.h"
#include "behaviours/launchers/OnDelay.h"
#include "behaviours/launchers/OnDistance.h"
#include "behaviours/launchers/OnScan.h"
#include "behaviours/launchers/OnUIClick.h"
#include "engine/gui/controls/Button.h"
#include "engine/render/Primitives.h"
#include "engine/render/components/MeshRenderer.h"

namespace Korvel::testing {
namespace {

using Behaviours::OnClick;
using Behaviours::OnDelay;
using Behaviours::OnDistance;
using Behaviours::OnScan;
using Behaviours::OnUIClick;
using Touch::TouchController;

// Builds the hit by hand, so no ray is cast and no camera or physics state matters. Only the
// collider is filled in, which is what launchers compare.
korvel::RaycastHit HitOn(korvel::GameObject& object) {
    korvel::RaycastHit hit;
    hit.collider = object.GetComponent<korvel::Collider>();
    return hit;
}

TEST_F(BehavioursTest, AWholeContentButtonFiresOnEachHitOfItsViewAndFitsColliders) {
    korvel::GameObject* mesh = scene.CreateObject("mesh", &content->transform());
    // The mesh gets no collider here, so the one found after Init must have been fitted by the
    // launcher.
    mesh->AddComponent<korvel::MeshFilter>()->SetMesh(
        korvel::Primitives::GetMesh(korvel::PrimitiveType::Cube));
    auto* button = Add<OnClick>();
    button->target = "Label hit";
    button->Init();

    EXPECT_NE(mesh->GetComponent<korvel::Collider>(), nullptr);
    view->RaycastHit({10, 10});
    view->RaycastHit({10, 10});
    EXPECT_EQ(counter->started, 2);
    // A tap through the touch controller alone is the view's business, not the launcher's.
    TouchController::Tapped().Raise({0, 0}, HitOn(*mesh));
    EXPECT_EQ(counter->started, 2);
}

TEST_F(BehavioursTest, ANamedColliderButtonFiresOnlyOnTapsThatHitThatCollider) {
    korvel::GameObject* lid = scene.CreateObject("lid", &content->transform());
    lid->AddComponent<korvel::BoxCollider>();
    korvel::GameObject* other = AddContent("other");
    other->AddComponent<korvel::BoxCollider>();
    auto* button = Add<OnClick>();
    button->ListenCollider = "lid";
    button->target = "hit";
    button->Init();

    // Four events and one start: only the hit on "lid" counts. A hit on another collider, a hit
    // with no collider at all and a hit reported by the view are passed over.
    TouchController::Tapped().Raise({0, 0}, HitOn(*lid));
    TouchController::Tapped().Raise({0, 0}, HitOn(*other));
    TouchController::Tapped().Raise({0, 0}, korvel::RaycastHit{});
    view->RaycastHit({0, 0});
    EXPECT_EQ(counter->started, 1);

    // Naming the content object itself listens to its own collider; a missing name arms nothing.
    content->AddComponent<korvel::BoxCollider>();
    auto* self = Add<OnClick>();
    self->ListenCollider = "content";
    self->target = "hit";
    self->Init();
    auto* missing = Add<OnClick>();
    missing->ListenCollider = "nowhere";
    missing->target = "hit";
    missing->Init();
    // Three launchers are listening by now, and only `self` matches this collider, which takes the
    // count from 1 to 2.
    TouchController::Tapped().Raise({0, 0}, HitOn(*content));
    EXPECT_EQ(counter->started, 2);
}

TEST_F(BehavioursTest, AScanLauncherFiresAtStartForAWaitingTargetThenOnItsTrackingChange) {
    // One row is a launcher setting and the running count after Init, after two losses and after
    // two finds. Events are raised twice to tell a single launcher from a repeating one.
    struct Case {
        OnScanLauncherType launcher;
        bool repeating;
        bool targetWaits;
        int afterStart;
        int afterTwoLosses;
        int afterTwoFinds;
    };
    // In the first row the start check fires once (1), losses do nothing (1), and the first find
    // fires while the second does not (2). The start therefore does not use up the single firing.
    // The repeating second row counts both finds and ends at 3.
    const Case cases[] = {
        {OnScanLauncherType::TriggerFound, false, true, 1, 1, 2},
        {OnScanLauncherType::TriggerFound, true, true, 1, 1, 3},
        {OnScanLauncherType::TriggerLost, false, true, 1, 2, 2},
        {OnScanLauncherType::TriggerLost, true, false, 0, 2, 2},
    };
    for (const Case& c : cases) {
        counter->started = 0;
        // A target with InitInStart set starts by itself, so the launcher does not fire it at
        // Init, as in the last row, whose count begins at 0.
        counter->InitInStart = !c.targetWaits;
        auto* scan = Add<OnScan>();
        scan->Launcher = c.launcher;
        scan->Repeating = c.repeating;
        scan->target = "Scan hit";
        scan->Init();
        EXPECT_EQ(counter->started, c.afterStart);
        view->OnTrackingLost();
        view->OnTrackingLost();
        EXPECT_EQ(counter->started, c.afterTwoLosses);
        view->OnTrackingFound();
        view->OnTrackingFound();
        EXPECT_EQ(counter->started, c.afterTwoFinds) << static_cast<int>(c.launcher) << c.repeating;
        // Without this a launcher of one case would go on listening to the view and count into the
        // next.
        scene.DestroyImmediate(scan);
    }
}

TEST_F(BehavioursTest, ADistanceLauncherFiresOnCrossingsInTheContentParentsScale) {
    // With a scale of 2 a Distance of 0.5 means 1 world unit. At z 4.05 the camera is 0.95 from
    // the content at z 5: inside 1, but outside an unscaled 0.5, so ignoring the scale would fail
    // the first crossing.
    parentObject->transform().SetLocalScale({2, 2, 2});
    parent->TargetScale = {2, 2, 2};
    auto* enter = Add<OnDistance>();
    enter->Distance = 0.5f; // 1 world unit under a parent of scale 2
    enter->Target = "hit";
    enter->Repeating = true;
    auto* exitOnce = Add<OnDistance>();
    exitOnce->Launcher = OnDistanceLauncherType::OnExit;
    exitOnce->Distance = 0.5f;
    exitOnce->Target = "hit";
    // The handle turns false once its object is destroyed, so the test can ask about the launcher
    // later without touching a dead pointer.
    korvel::Handle<OnDistance> exitHandle(exitOnce);
    enter->Init();
    exitOnce->Init();

    Step(3); // the camera starts 5 units away: an exit launcher waits for an entry first
    EXPECT_EQ(counter->started, 0);
    camera->transform().SetPosition({0, 0, 4.05f});
    Step(3);
    EXPECT_EQ(counter->started, 1);
    // 1.1 units away, so the boundary is crossed outwards. Only the exit launcher fires, having
    // been armed by the entry before.
    camera->transform().SetPosition({0, 0, 3.9f});
    Step(2);
    EXPECT_EQ(counter->started, 2); // the exit, after which that launcher is gone
    EXPECT_FALSE(exitHandle);
    // In and out again: the repeating enter launcher adds one, and the way out adds nothing
    // because the exit launcher is gone.
    camera->transform().SetPosition({0, 0, 4.5f});
    Step();
    camera->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(counter->started, 3);

    // A hidden view pauses it.
    view->VisibilityState = false;
    camera->transform().SetPosition({0, 0, 4.5f});
    Step();
    EXPECT_EQ(counter->started, 3);
}

TEST_F(BehavioursTest, ADelayFiresAfterItsSecondsOnceOrEveryPeriod) {
    auto* once = Add<OnDelay>();
    once->Seconds = 2;
    once->Target = "hit";
    int done = 0;
    once->BehaviourDone.Subscribe([&done] { ++done; });
    once->Init();
    // At 60 frames a second 120 frames are exactly the 2 seconds, and the launcher fires within
    // the two frames after them.
    Step(120);
    EXPECT_EQ(counter->started, 0);
    Step(2);
    EXPECT_EQ(counter->started, 1);
    Step(600);
    EXPECT_EQ(counter->started, 1);
    EXPECT_EQ(done, 1);

    auto* repeating = Add<OnDelay>();
    repeating->Seconds = 2;
    repeating->Repeating = true;
    repeating->Target = "hit";
    repeating->BehaviourDone.Subscribe([&done] { ++done; });
    repeating->Init();
    Step(60 * 10);
    // 600 frames hold four periods of 121 or 122 frames (at most 488), while a fifth would end at
    // frame 605 at the earliest. The 1 is the earlier single firing.
    EXPECT_EQ(counter->started, 1 + 4); // every 2 s and a frame or two
    // BehaviourDone belongs to a launcher that has finished, and a repeating one never does, so
    // only the first launcher has raised it.
    EXPECT_EQ(done, 1);

    // Zero seconds: the second frame after Init.
    counter->started = 0;
    // The repeating launcher goes first, or its next period could add to the count being checked.
    // `once` is armed anew by a second Init.
    scene.DestroyImmediate(repeating);
    once->Seconds = 0;
    once->Init();
    Step();
    EXPECT_EQ(counter->started, 0);
    Step();
    EXPECT_EQ(counter->started, 1);
}

TEST_F(BehavioursTest, AUIButtonLauncherFiresOnClicksOfTheNamedButtonBelowTheContent) {
    // The button sits two levels below the content, so the search has to go deeper than direct
    // children.
    korvel::GameObject* panel = scene.CreateObject("panel", &content->transform());
    korvel::GameObject* buttonObject = scene.CreateObject("Go", &panel->transform());
    auto* button = buttonObject->AddComponent<korvel::Button>();
    auto* launcher = Add<OnUIClick>();
    launcher->UIButton = "Go";
    launcher->Target = "hit";
    launcher->Init();
    button->OnClick.Raise();
    button->OnClick.Raise();
    EXPECT_EQ(counter->started, 2);

    auto* onContent = Add<OnUIClick>(); // only descendants are searched
    onContent->UIButton = "content";
    onContent->Target = "hit";
    content->AddComponent<korvel::Button>();
    onContent->Init();
    content->GetComponent<korvel::Button>()->OnClick.Raise();
    EXPECT_EQ(counter->started, 2);
}

} // namespace
} // namespace Korvel::testing
