/*
 * Checks the camera that eases after a tracked camera: how it takes over the picture, how it
 * moves, and how it gives everything back. The fixture gives the main camera known settings and a
 * background plane, then StartSmoothed adds a tracking behaviour whose Init brings up the
 * follower, which Follower finds by object name. Easing goes by frame, so positions are read after
 * Step.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/trigger/AnchoringBehaviours.h"
#include "core/camera/InterpolatedCamera.h"
#include "engine/ar/ArCamera.h"

#include <glm/geometric.hpp>

namespace Korvel::testing {
namespace {

using korvel::Vector3;

/// The main camera shows the camera picture on a plane below it, as the AR camera does.
class InterpolatedCameraTest : public BehavioursTest {
public:
    InterpolatedCameraTest() {
        tracker = camera->GetComponent<korvel::Camera>();
        // The tests compare against this mask and the field of view of 47, so a change here has to
        // be made there too.
        tracker->CullingMask = 0x0F0F;
        tracker->FieldOfView = 47;
        korvel::GameObject* plane = scene.CreateObject("Background", &camera->transform());
        background = plane->AddComponent<korvel::VideoBackground>();
        // This local pose has to survive two changes of parent, to the follower and back.
        plane->transform().SetLocalPosition({0, 0, 900});
        plane->transform().SetLocalScale({1600, 900, 1});
    }

    Behaviours::Trigger::ExtendedTracking* StartSmoothed() {
        auto* tracking = parentObject->AddComponent<Behaviours::Trigger::ExtendedTracking>();
        // Set before Init, because the tests expect the follower right after it, with no frame in
        // between.
        tracking->Interpolate = true;
        tracking->Init();
        return tracking;
    }
    InterpolatedCamera* Follower() {
        korvel::GameObject* object = scene.Find(InterpolatedCamera::ObjectName);
        // Null once the follower's object is gone, which is how the tests see that it was
        // destroyed.
        return object ? object->GetComponent<InterpolatedCamera>() : nullptr;
    }

    korvel::Camera* tracker = nullptr;
    korvel::VideoBackground* background = nullptr;
};

TEST_F(InterpolatedCameraTest, TakesThePictureAndTheDrawingAndGivesThemBack) {
    Behaviours::Trigger::ExtendedTracking* tracking = StartSmoothed();
    InterpolatedCamera* follower = Follower();
    ASSERT_TRUE(follower);
    ASSERT_TRUE(follower->Started());
    auto* own = follower->GetComponent<korvel::Camera>();
    EXPECT_FLOAT_EQ(own->FieldOfView, 47);
    EXPECT_FLOAT_EQ(own->Depth, tracker->Depth + 1) << "drawn over the tracker camera";
    // Only bit 31 stays set, so none of the layers in 0x0F0F is left to this camera.
    EXPECT_EQ(tracker->CullingMask, 1 << 31) << "the tracker camera draws nothing";
    EXPECT_EQ(background->transform().Parent(), &follower->transform());
    EXPECT_EQ(background->transform().LocalPosition(), Vector3(0, 0, 900));

    scene.Destroy(tracking);
    // The behaviour destroys the follower as it goes: at the end of the next frame.
    Step(2);
    EXPECT_FALSE(Follower());
    EXPECT_EQ(tracker->CullingMask, 0x0F0F);
    EXPECT_EQ(background->transform().Parent(), &camera->transform()) << "the picture is back, not destroyed";
    EXPECT_EQ(background->transform().LocalPosition(), Vector3(0, 0, 900));
    EXPECT_EQ(background->transform().LocalScale(), Vector3(1600, 900, 1));
}

TEST_F(InterpolatedCameraTest, EasesAfterTheTrackerWithoutEverSnapping) {
    StartSmoothed();
    InterpolatedCamera* follower = Follower();
    ASSERT_TRUE(follower);
    // A jump of 10 units: 35 % of what remains each frame.
    camera->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(follower->transform().Position().x, 3.5f, 1e-4f);
    Step();
    // After the first frame 6.5 units remain; 35 % of them is 2.275, which puts the follower at
    // 5.775.
    EXPECT_NEAR(follower->transform().Position().x, 3.5f + 6.5f * 0.35f, 1e-4f);
    // A far jump (200 units) is covered in one frame.
    camera->transform().SetPosition({210, 0, 0});
    // The follower starts from about 5.775, so this single frame has to cover some 204 units.
    Step();
    EXPECT_NEAR(follower->transform().Position().x, 210, 1e-3f);

    // A half turn is eased too, 45 % of the way each frame, never taken at once.
    camera->transform().SetRotation(korvel::Euler(0, 170, 0));
    Step();
    // 45 % of 170 degrees is about 76, well inside the wide bounds below.
    const float firstStep = korvel::Angle(follower->transform().Rotation(), korvel::Identity());
    EXPECT_GT(firstStep, 10);
    EXPECT_LT(firstStep, 160);
    // If 55 % remains after each frame, 170 degrees fall below 0.1 after 13 frames; 60 leave ample
    // room.
    Step(60);
    EXPECT_LT(korvel::Angle(follower->transform().Rotation(), camera->transform().Rotation()), 0.1f);
}

TEST_F(InterpolatedCameraTest, WithoutAPictureItStaysIdleAndChangesNothing) {
    // Removed before Init runs, so the follower is created with no picture to take.
    scene.DestroyImmediate(&background->gameObject());
    StartSmoothed();
    InterpolatedCamera* follower = Follower();
    ASSERT_TRUE(follower);
    EXPECT_FALSE(follower->Started());
    EXPECT_FALSE(follower->GetComponent<korvel::Camera>()->Enabled()) << "it draws nothing over the view";
    EXPECT_EQ(tracker->CullingMask, 0x0F0F);
    camera->transform().SetPosition({10, 0, 0});
    Step();
    // A running follower would stand at 3.5 after this frame.
    EXPECT_EQ(follower->transform().Position(), Vector3(0));
}

} // namespace
} // namespace Korvel::testing
