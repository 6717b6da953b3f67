/*
 * Follows input from raw events to what the app reads. TouchTracker compares the fingers of
 * successive frames and gives them phases, ids and tap counts; PointerInput and KeyboardInput
 * collect events between frames and hand them out through TakeFrame. The last test sends events
 * through a whole Phone and reads them from Input after each step. Times are passed in as plain
 * numbers for the tracker, so its tests never wait.
 */
#include "PhoneFixture.h"

#include "host/input/KeyboardInput.h"
#include "host/input/PointerInput.h"
#include "host/input/TouchTracker.h"
#include "platform/phone/Input.h"

#include <gmock/gmock.h>

namespace korvel::testing {
namespace {

TEST(TouchTrackerTest, FingersBeginMoveStayAndEnd) {
    TouchTracker tracker;
    // Each update lists the fingers that are down now, as a source id and a position, with the
    // time in seconds. Source 7 is reported as finger 0: the tracker hands out its own small ids.
    auto touches = tracker.Update({{7, {10, 20}}}, 0.0);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].fingerId, 0);

    touches = tracker.Update({{7, {15, 18}}, {9, {100, 100}}}, 0.1);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    // From (10, 20) to (15, 18) is (5, -2), and the time runs from 0.0 to 0.1.
    EXPECT_EQ(touches[0].deltaPosition, Vector2(5, -2));
    EXPECT_FLOAT_EQ(touches[0].deltaTime, 0.1f);
    EXPECT_EQ(touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(touches[1].fingerId, 1);

    // Finger 7 is simply missing from the list, and that is how the tracker learns that it lifted.
    // It is still reported once, while finger 9 has not moved.
    touches = tracker.Update({{9, {100, 100}}}, 0.2);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[0].position, Vector2(15, 18)) << "an ended touch stays where it lifted";
    EXPECT_EQ(touches[1].phase, TouchPhase::Stationary);

    // The freed id is the next finger's.
    touches = tracker.Update({{9, {100, 100}}, {11, {1, 1}}}, 0.3);
    ASSERT_EQ(touches.size(), 2u);
    // The new finger comes first although it was passed second, because it took id 0 while finger
    // 9 keeps id 1.
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);

    touches = tracker.CancelAll(0.4);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(tracker.Update({}, 0.5).empty()) << "canceled touches are forgotten";
}

TEST(TouchTrackerTest, QuickTapsNearbyCountUp) {
    TouchTracker tracker;
    double now = 0;
    // Presses `gap` seconds after the previous release, holds for 0.05 seconds and returns the
    // count reported at the press. The time carries over from call to call.
    auto tap = [&](Vector2 at, double gap) {
        now += gap;
        const int count = tracker.Update({{1, at}}, now)[0].tapCount;
        tracker.Update({}, now + 0.05);
        now += 0.05;
        return count;
    };
    EXPECT_EQ(tap({50, 50}, 0), 1);
    // A shift of (5, 2) and a pause of 0.2 seconds still count as the same series.
    EXPECT_EQ(tap({55, 52}, 0.2), 2);
    EXPECT_EQ(tap({55, 52}, 0.2), 3);
    EXPECT_EQ(tap({300, 300}, 0.2), 1) << "far away";
    EXPECT_EQ(tap({300, 300}, 1.0), 1) << "too late";

    // A long press is no tap for the next touch to follow.
    now += 0.1;
    tracker.Update({{1, {300, 300}}}, now);
    tracker.Update({}, now + 2);
    now += 2;
    // Place and pause would both fit a second tap, so a count of 1 shows that the press of two
    // seconds broke the series.
    EXPECT_EQ(tap({300, 300}, 0.1), 1);
}

TEST(PointerInputTest, MirrorModifierMakesAPinchingSecondFinger) {
    PointerInput pointers;
    pointers.SetScreenSize({540, 960});
    pointers.MouseDown({370, 580}, false);
    EXPECT_EQ(pointers.TakeFrame().size(), 1u);

    // Holding the modifier adds a finger mirrored through the centre (270, 480).
    pointers.SetMirror(true);
    auto fingers = pointers.TakeFrame();
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0].sourceId, PointerInput::MirrorSource);
    // Mirroring subtracts the position from twice the centre: (540 - 370, 960 - 580) is (170,
    // 380). That is why the screen size is set first.
    EXPECT_EQ(fingers[0].position, Vector2(170, 380));

    pointers.MouseMove({470, 680}, true);
    fingers = pointers.TakeFrame();
    ASSERT_EQ(fingers.size(), 2u);
    const float spread = glm::length(fingers[0].position - fingers[1].position);
    // The mouse is now (200, 200) from the centre and its mirror image is as far on the other
    // side, at (70, 280), so the distance is twice that length.
    EXPECT_FLOAT_EQ(spread, 2 * glm::length(Vector2(200, 200))) << "dragging outwards spreads both fingers";

    pointers.SetMirror(false);
    // Letting go of the modifier lifts the mirrored finger alone; the mouse button is still down.
    EXPECT_EQ(pointers.TakeFrame().size(), 1u);
    pointers.MouseUp();
    EXPECT_TRUE(pointers.TakeFrame().empty());
}

TEST(PointerInputTest, APressAndReleaseWithinAFrameLastsAFrame) {
    PointerInput pointers;
    pointers.MouseDown({10, 10}, false);
    pointers.MouseUp();
    // The release came before any frame was taken. The press is still handed out once, or a quick
    // click would be lost.
    EXPECT_EQ(pointers.TakeFrame().size(), 1u);
    EXPECT_TRUE(pointers.TakeFrame().empty());

    pointers.FingerDown(3, {5, 5});
    pointers.FingerUp(3);
    pointers.FingerDown(4, {6, 6});
    // Finger 3 has already lifted but is owed its one frame, next to finger 4. The following frame
    // has finger 4 alone.
    EXPECT_EQ(pointers.TakeFrame().size(), 2u);
    EXPECT_EQ(pointers.TakeFrame().size(), 1u);
}

TEST(KeyboardInputTest, KeysAreDownForAFrameAndUpTheNext) {
    KeyboardInput keys;
    InputState state;
    keys.KeyDown(KeyCode::Escape);
    keys.KeyUp(KeyCode::Escape);
    // Both events are waiting, but the frame shows the key as pressed and held; the release is
    // kept for the next one.
    keys.TakeFrame(state);
    EXPECT_THAT(state.keysPressed, ::testing::ElementsAre(KeyCode::Escape));
    EXPECT_THAT(state.keysHeld, ::testing::ElementsAre(KeyCode::Escape));
    keys.TakeFrame(state);
    EXPECT_TRUE(state.keysPressed.empty());
    EXPECT_TRUE(state.keysHeld.empty());
    EXPECT_THAT(state.keysReleased, ::testing::ElementsAre(KeyCode::Escape));

    keys.KeyDown(KeyCode::LeftArrow);
    keys.KeyDown(KeyCode::LeftArrow); // auto-repeat
    keys.Type("hé");
    keys.TakeFrame(state);
    // Two key-down events without a release between them make one press.
    EXPECT_THAT(state.keysPressed, ::testing::ElementsAre(KeyCode::LeftArrow));
    EXPECT_EQ(state.typed, "hé");
    // The press and the typed text belong to a single frame, while the key stays held until it is
    // released.
    keys.TakeFrame(state);
    EXPECT_TRUE(state.keysPressed.empty());
    EXPECT_THAT(state.keysHeld, ::testing::ElementsAre(KeyCode::LeftArrow));
    EXPECT_TRUE(state.typed.empty());
}

TEST_F(PhoneTest, TheAppReadsTouchesAndTheBackKeyEachFrame) {
    Phone& phone = MakePhone();
    phone.Pointers().MouseDown({100, 200}, false);
    phone.Keys().KeyDown(KeyCode::Escape);
    // Events wait in the phone until a frame runs, so each group is sent before a step and read
    // after it.
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    phone.Pointers().MouseMove({110, 200}, false);
    phone.Keys().KeyUp(KeyCode::Escape);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // In the frame of the release the key already counts as not held.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // A pause cancels the touch under way.
    phone.SetPaused(true);
    Step();
    // The mouse button was never released: the pause alone ends the touch, which is reported once
    // as canceled and is gone in the next step.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    phone.SetPaused(false);
    // One pause and one resume, in this order and without repeats.
    EXPECT_THAT(pauses, ::testing::ElementsAre(true, false));
}

} // namespace
} // namespace korvel::testing
