/*
 * Drives the gyroscope camera rig through simulated motion sensors and through swipe and pinch
 * events, and checks where its camera looks. The rig is instantiated from its resource after the
 * sensors are set up, and takes over from the AR camera as the main one until it is destroyed.
 * Directions are compared in the gyroscope's world, where up is +Z, by dot products that reach 1
 * when two unit vectors agree.
 */
#include "ContentFixture.h"

#include "core/CoreTypes.h"
#include "core/camera/GyroBasedMovement.h"
#include "core/touch/TouchController.h"
#include "engine/render/components/Camera.h"
#include "platform/phone/MotionSensors.h"

#include <gmock/gmock.h>

namespace Korvel::testing {
namespace {

using korvel::Vector3;

class GyroCameraTest : public ContentTest {
public:
    GyroCameraTest() {
        // The core types are registered before MakeRig instantiates the resource that uses them.
        RegisterCoreTypes(engine.Types());
        korvel::GameObject* ar = engine.GetScene().CreateObject("ARCamera");
        ar->SetTag("MainCamera");
        arCamera = ar->AddComponent<korvel::Camera>();
    }
    // Steps one frame so that the rig has started before a test looks at it. Whether a gyroscope
    // is available has to be set before this call.
    GyroBasedMovement* MakeRig() {
        auto made = korvel::Resources::Instantiate(Config::GyroCameraResourcePath);
        EXPECT_TRUE(made) << made.Error();
        Step();
        return (*made)->GetComponent<GyroBasedMovement>();
    }

    // The main camera whenever no rig exists; tests compare against it after the rig has gone.
    korvel::Camera* arCamera = nullptr;
};

TEST_F(GyroCameraTest, ThePhonesAttitudeTurnsTheCameraAsThePhoneIsHeld) {
    korvel::MotionSensors::State().gyroscopeAvailable = true;
    GyroBasedMovement* rig = MakeRig();
    ASSERT_TRUE(rig->GyroEnabled());
    EXPECT_EQ(korvel::Camera::Main(), rig->GetCamera()) << "the rig's camera takes over";
    EXPECT_TRUE(korvel::Gyroscope::Enabled());
    // The host reports the attitude of a back camera held so; the rig must see the same way:
    // upright, unmirrored, looking where the phone looks.
    const korvel::Quaternion held[] = {korvel::Identity(), korvel::Euler(0, 90, 0),
                                       korvel::Euler(-30, 200, 0), korvel::Euler(20, -45, 10)};
    for (const korvel::Quaternion& camera : held) {
        korvel::MotionSensors::State().attitude = korvel::MotionSensors::AttitudeFromCameraRotation(camera);
        // Held still, the smoothed view settles on the phone's.
        Step(240);
        const korvel::Transform& seen = rig->GetCamera()->transform();
        // Turns the held rotation from the engine's world into the gyroscope's, the one the rig's
        // camera works in.
        const korvel::Quaternion expected = korvel::MotionSensors::GyroWorldFromWorld() * camera;
        // Forward and up together fix the whole rotation, so a wrong roll is noticed too. A
        // tolerance of 1e-4 on the dot product allows about 0.8 degrees.
        EXPECT_NEAR(glm::dot(seen.Forward(), expected * Vector3(0, 0, 1)), 1, 1e-4f);
        EXPECT_NEAR(glm::dot(seen.Up(), expected * Vector3(0, 1, 0)), 1, 1e-4f);
    }
}

TEST_F(GyroCameraTest, WithoutAGyroscopeTheViewStartsLevelAndSwipesTurnItAboutTheGyroWorldsUp) {
    GyroBasedMovement* rig = MakeRig();
    const korvel::Transform& seen = rig->GetCamera()->transform();
    const Vector3 up{0, 0, 1};
    // Where a phone at rest would look through its gyroscope: ahead, level and upright.
    const korvel::Quaternion atRest = korvel::MotionSensors::GyroWorldFromWorld();
    EXPECT_NEAR(glm::dot(seen.Forward(), atRest * Vector3(0, 0, 1)), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(seen.Up(), up), 1, 1e-4f);

    // A finger moving right drags the picture with it: the view turns left, staying level.
    const Vector3 left = -seen.Right();
    // 600 units turn the view by 90 degrees, or 0.15 degrees a unit, so the new forward is exactly
    // the old left.
    Touch::TouchController::SwipeMoved().Raise({600, 0});
    EXPECT_NEAR(glm::dot(seen.Forward(), left), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(seen.Up(), up), 1, 1e-4f);
    // Moving up, it drags the picture up: the view tilts down, and never past straight down.
    Touch::TouchController::SwipeMoved().Raise({0, 200});
    // 200 units at 0.15 degrees make 30 degrees of tilt, so forward drops to -sin(30°) = -0.5.
    EXPECT_NEAR(seen.Forward().z, -std::sin(30 * korvel::Deg2Rad), 1e-4f);
    Touch::TouchController::SwipeMoved().Raise({0, 600});
    // Another 600 units would add 90 degrees and reach 120, past straight down. The swipe is
    // dropped whole, not cut off at 90: z stays at -0.5 and does not become -1.
    EXPECT_NEAR(seen.Forward().z, -std::sin(30 * korvel::Deg2Rad), 1e-4f);
}

TEST_F(GyroCameraTest, WithoutAGyroscopeSwipesTurnItAndPinchesZoomWithinLimits) {
    GyroBasedMovement* rig = MakeRig();
    ASSERT_FALSE(rig->GyroEnabled());
    EXPECT_EQ(popups->shown.size(), 1u) << "the missing gyroscope is told";
    const Vector3 before = rig->GetCamera()->transform().Forward();
    Touch::TouchController::SwipeMoved().Raise({100, 0});
    // 100 units are 15 degrees, whose cosine is about 0.966, clearly under the limit of 0.99.
    EXPECT_LT(glm::dot(rig->GetCamera()->transform().Forward(), before), 0.99f) << "a swipe turns the view";
    Touch::TouchController::Pinched().Raise(2);
    EXPECT_FLOAT_EQ(rig->GetCamera()->FieldOfView, 60);
    Touch::TouchController::Pinched().Raise(4);
    // The second pinch would zoom in further than allowed, so the field of view stops at the
    // minimum.
    EXPECT_FLOAT_EQ(rig->GetCamera()->FieldOfView, GyroBasedMovement::MinFieldOfView);

    std::vector<bool> sets;
    // Subscribed after the rig was set up, so the list holds only what its destruction raises: a
    // single false.
    GyroBasedMovement::GyroCameraSet().Subscribe(controller, [&](bool on) { sets.push_back(on); });
    engine.GetScene().Destroy(&rig->gameObject());
    // The destruction is given a frame to take effect before the main camera is checked.
    Step();
    EXPECT_THAT(sets, ::testing::ElementsAre(false));
    EXPECT_EQ(korvel::Camera::Main(), arCamera) << "the AR camera is back";
}

TEST_F(GyroCameraTest, ALoaderInFrontOfTheRigsCameraIsOnTheGyroLayerAtFullSize) {
    GyroBasedMovement* rig = MakeRig();
    controller->LoadTrigger("extra", "Addressable", true, true);
    // The parent just made is the last in the list. No frame is stepped after LoadTrigger, so its
    // loader is still there.
    const ContentParent* parent = ContentParent::GetContentParents().back();
    ASSERT_TRUE(parent->Loader);
    const korvel::Transform& loader = parent->Loader->transform();
    EXPECT_EQ(loader.Parent(), &rig->GetCamera()->transform());
    EXPECT_EQ(loader.LocalScale(), Vector3(1, 1, 1));
    // Every part is checked, because a child left on another layer would not be drawn with the
    // rest of the gyroscope's content.
    for (const korvel::Transform* part :
         loader.gameObject().GetComponentsInChildren<korvel::Transform>(true)) {
        EXPECT_EQ(part->gameObject().Layer(), Config::GyroContentLayer) << part->gameObject().Name();
    }
}

} // namespace
} // namespace Korvel::testing
