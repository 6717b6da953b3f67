/*
 * Checks the split-screen viewer from switching on to cleaning up. Its button, or Toggle, halves
 * the main camera's viewport and adds a second camera; while the mode is on, a gaze resting on the
 * content fills in for a tap. The fixture gives the content a collider and a tap launcher, so each
 * gaze click shows up in the shared counter. Time passes only through stepped frames.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/launchers/OnClick.h"
#include "behaviours/trigger/CardboardCamera.h"
#include "client/Config.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/UiImage.h"
#include "platform/phone/Screen.h"

namespace Korvel::testing {
namespace {

using Behaviours::Trigger::CardboardCamera;

/// The content in front of the camera has a collider and a whole-content tap launcher.
class CardboardCameraTest : public BehavioursTest {
public:
    CardboardCameraTest() {
        // The gaze needs a collider to hit, and the launcher below turns the click into a start
        // that the counter records.
        content->AddComponent<korvel::BoxCollider>();
        auto* button = Add<Behaviours::OnClick>();
        button->target = "Label hit";
        button->Init();
        main = camera->GetComponent<korvel::Camera>();
    }

    // Held through a handle because a surplus viewer removes itself during the step; the handle
    // then gives null, where a raw pointer would dangle.
    CardboardCamera* Start(korvel::GameObject* on) {
        korvel::Handle<CardboardCamera> viewer = on->AddComponent<CardboardCamera>();
        viewer->Init();
        Step();
        return viewer.Get();
    }
    // Gives null when the object is absent, so the tests can also use it to check that a ring
    // exists.
    korvel::UiImage* Fuse(const char* name) {
        korvel::GameObject* object = scene.Find(name);
        return object ? object->GetComponent<korvel::UiImage>() : nullptr;
    }
    void LookAt(korvel::Vector3 direction) {
        camera->transform().SetRotation(korvel::LookRotation(direction));
    }
    // Runs at 60 frames a second and drops any part of a frame: 2.5 s is 150 steps.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60)); }

    korvel::Camera* main = nullptr;
};

TEST_F(CardboardCameraTest, TheButtonSplitsTheScreenAndTurnsItBack) {
    CardboardCamera* viewer = Start(parentObject);
    ASSERT_TRUE(viewer);
    korvel::GameObject* button = scene.Find(CardboardCamera::ButtonName);
    ASSERT_TRUE(button);
    ASSERT_TRUE(Fuse("LeftFuse") && Fuse("RightFuse"));
    EXPECT_FALSE(Fuse("LeftFuse")->Enabled()) << "the mode starts off";

    button->GetComponent<korvel::Button>()->OnClick.Raise();
    ASSERT_TRUE(viewer->ViewerOn());
    // The main camera keeps the half that starts at 0.5 and the second camera takes the one that
    // starts at 0, so together they cover the screen without overlapping.
    EXPECT_EQ(main->ViewportRect, (korvel::Rect{0, 0.5f, 1, 0.5f}));
    korvel::GameObject* right = scene.Find(CardboardCamera::RightCameraName);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->transform().Parent(), &camera->transform());
    EXPECT_EQ(right->GetComponent<korvel::Camera>()->ViewportRect, (korvel::Rect{0, 0, 1, 0.5f}));
    EXPECT_EQ(korvel::Camera::Main(), main) << "the second camera is not the main one";
    EXPECT_EQ(korvel::Screen::SleepTimeout(), korvel::Screen::NeverSleep);
    EXPECT_TRUE(Fuse("LeftFuse")->Enabled());
    // The field of view follows the main camera's, after it has settled and on each pinch.
    main->FieldOfView = 50;
    Step(3);
    EXPECT_FLOAT_EQ(right->GetComponent<korvel::Camera>()->FieldOfView, 50);
    main->FieldOfView = 40;
    // No frame is stepped after the pinch, so the second camera has to follow within the event
    // itself.
    Touch::TouchController::Pinched().Raise(1.2f);
    EXPECT_FLOAT_EQ(right->GetComponent<korvel::Camera>()->FieldOfView, 40);

    button->GetComponent<korvel::Button>()->OnClick.Raise();
    // The second camera is only gone once a frame has ended, so the lookup below needs this step.
    Step();
    EXPECT_FALSE(viewer->ViewerOn());
    EXPECT_FALSE(scene.Find(CardboardCamera::RightCameraName));
    EXPECT_EQ(main->ViewportRect, (korvel::Rect{0, 0, 1, 1}));
    EXPECT_EQ(korvel::Screen::SleepTimeout(), Config::ScreenSleepTimeout);
    EXPECT_FALSE(Fuse("LeftFuse")->Enabled());
}

TEST_F(CardboardCameraTest, AGazeThatRestsTwoSecondsClicksOnceUntilItLooksAway) {
    CardboardCamera* viewer = Start(parentObject);
    viewer->Toggle();
    StepSeconds(1);
    EXPECT_EQ(counter->started, 0);
    // One second of the two has passed, so 1 - 1/2 = 0.5 is left; the tolerance of 0.05 stands for
    // six frames.
    EXPECT_NEAR(Fuse("LeftFuse")->FillAmount, 0.5f, 0.05f) << "the ring empties as the gaze rests";
    EXPECT_FLOAT_EQ(Fuse("RightFuse")->transform().LocalScale().x, 2);
    // Brings the rest to about 2.1 s, just past the two seconds that make a click.
    StepSeconds(1.1f);
    EXPECT_EQ(counter->started, 1);
    EXPECT_FLOAT_EQ(Fuse("LeftFuse")->FillAmount, 1) << "full again after the click";
    StepSeconds(600);
    EXPECT_EQ(counter->started, 1) << "ten minutes more of the same gaze click nothing";

    LookAt({1, 0, 0});
    // Off the target the ring shrinks from scale 2 back to 1, and the wait starts over, so looking
    // back takes two full seconds again.
    Step(2);
    EXPECT_FLOAT_EQ(Fuse("RightFuse")->transform().LocalScale().x, 1);
    LookAt({0, 0, 1});
    StepSeconds(2.1f);
    EXPECT_EQ(counter->started, 2) << "looking away and back clicks again";

    viewer->Toggle();
    StepSeconds(2.5f);
    EXPECT_EQ(counter->started, 2) << "off, the gaze clicks nothing";
}

TEST_F(CardboardCameraTest, OneViewerAtATimeAndItsContentGoingEndsTheMode) {
    CardboardCamera* first = Start(parentObject);
    korvel::GameObject* otherParent = scene.CreateObject("other parent");
    otherParent->AddComponent<ContentParent>();
    EXPECT_FALSE(Start(otherParent)) << "a second viewer removes itself";
    // The viewer that gave way must not leave a button of its own behind.
    EXPECT_EQ(scene.FindObjectsOfType<korvel::Button>().size(), 1u);

    first->Toggle();
    // Destroyed with the mode still on, so the viewer itself has to restore the viewport and
    // remove its camera, button and rings.
    scene.Destroy(parentObject);
    // What the viewer destroys as it goes goes at the end of the next frame.
    Step(2);
    EXPECT_EQ(main->ViewportRect, (korvel::Rect{0, 0, 1, 1})) << "the whole screen is back";
    EXPECT_FALSE(scene.Find(CardboardCamera::RightCameraName));
    EXPECT_FALSE(scene.Find(CardboardCamera::ButtonName));
    EXPECT_FALSE(scene.Find("LeftFuse"));

    EXPECT_TRUE(Start(otherParent)) << "with the first gone, another takes over";
    EXPECT_TRUE(scene.Find(CardboardCamera::ButtonName));
    // The app may end with the mode on: the viewer goes with the rest of the scene.
    scene.Find(CardboardCamera::ButtonName)->GetComponent<korvel::Button>()->OnClick.Raise();
    Step();
}

} // namespace
} // namespace Korvel::testing
