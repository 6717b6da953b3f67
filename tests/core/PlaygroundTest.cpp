// The playground over a stand-in AR service: planes and the device's pose are set by the test,
// the way the virtual room reports them.
#include "ContentFixture.h"

#include "core/CoreTypes.h"
#include "core/playground/PlaneVisualizer.h"
#include "core/playground/Playground.h"
#include "core/playground/PlaygroundObjectPlacement.h"
#include "core/touch/TouchController.h"
#include "engine/ar/ArTypes.h"
#include "engine/ar/planes/ArAnchorManager.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/render/resources/Shader.h"
#include "platform/phone/ArService.h"
#include "platform/phone/Screen.h"
#include "widgets/UIButton.h"

#include <gmock/gmock.h>

namespace Korvel::testing {
namespace {

using korvel::Vector3;

// Stands in for the AR service by writing its state directly: a test sets planes and tracking,
// steps frames for the playground to take them in, and then taps. The content parent made here is
// the one most tests place.
class PlaygroundTest : public ContentTest {
public:
    PlaygroundTest() {
        korvel::RegisterArTypes(engine.Types());
        RegisterCoreTypes(engine.Types());
        // The service's state is static and outlives a test, so it is reset to keep planes of an
        // earlier test out of this one.
        korvel::ArService::State() = {};
        korvel::ArService::State().tracking = true;
        // Without a renderer the camera's view is one pixel: the screen centre is its middle.
        korvel::Screen::State().width = korvel::Screen::State().height = 1;
        auto made = korvel::Resources::Instantiate(Config::PlaygroundResourcePath);
        EXPECT_TRUE(made) << made.Error();
        playground = (*made)->GetComponent<Playground>();
        placement = (*made)->GetComponentInChildren<PlaygroundObjectPlacement>();
        camera = (*made)->GetComponentInChildren<korvel::Camera>();
        // From 1.5 m up and 1.5 m back the camera looks down at 45 degrees, and the ray through
        // the screen centre meets the floor at the origin.
        LookFrom({0, 1.5f, -1.5f});
        // Subscribed before anything is placed, so `placings` holds the whole sequence: true when
        // a placement begins, false when it ends.
        playground->PlacingObject.Subscribe(playground,
                                            [this](bool placing) { placings.push_back(placing); });
        parent = engine.GetScene().CreateObject("ContentParent")->AddComponent<ContentParent>();
        parent->TrackingType = ContentTrackingType::Playground;
        Step();
    }

    /// The device at `position`, looking at the world's origin.
    void LookFrom(Vector3 position) {
        // The position comes first, since LookAt works out the direction from where the camera
        // stands.
        camera->transform().SetPosition(position);
        camera->transform().LookAt({0, 0, 0});
    }
    /// The floor the service has found: 4 m square about the origin.
    static void FindFloor() {
        korvel::DetectedPlane floor;
        floor.id = 1;
        floor.boundary = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
        // Replaces the whole list of planes. The playground learns of it only in the frames
        // stepped afterwards.
        korvel::ArService::State().planes = {floor};
    }
    // Taps the middle of the screen with an empty hit, so where content lands has to come from the
    // reticle and not from the tap's own raycast.
    static void Tap() { Touch::TouchController::Tapped().Raise({0.5f, 0.5f}, korvel::RaycastHit{}); }

    Playground* playground = nullptr;
    PlaygroundObjectPlacement* placement = nullptr;
    korvel::Camera* camera = nullptr;
    ContentParent* parent = nullptr;
    std::vector<bool> placings;
};

TEST_F(PlaygroundTest, ATapPlacesContentWhereTheReticleStandsAndItGrowsInAndStays) {
    playground->PlaceContentParent(parent, true);
    EXPECT_TRUE(playground->IsPlacingObject);
    EXPECT_FALSE(placement->Reticle()->ActiveSelf()) << "no plane yet";
    Tap();
    Step();
    EXPECT_EQ(placement->Waiting(), parent) << "a tap before any plane does nothing";

    FindFloor();
    Step(2);
    ASSERT_TRUE(playground->IsPlaneDetected);
    EXPECT_TRUE(placement->Reticle()->ActiveSelf());
    // The camera looks at the origin and the floor passes through it, so the waiting content
    // belongs there.
    EXPECT_NEAR(glm::length(parent->transform().Position()), 0, 1e-3f) << "it stands under the screen centre";
    // The view direction is (0, -1.5, 1.5) before scaling; without its vertical part it points
    // along +Z.
    EXPECT_NEAR(parent->transform().Forward().z, 1, 1e-3f) << "facing away from the camera, level";
    auto planes = engine.GetScene().FindObjectsOfType<PlaneVisualizer>();
    ASSERT_FALSE(planes.empty());
    {
        // Its front faces up (clockwise seen from above), or the shadow catcher would be culled.
        const auto& mesh = planes.front()->GetComponent<korvel::MeshFilter>()->SharedMesh;
        const auto triangles = mesh->AllTriangles();
        ASSERT_GE(triangles.size(), 3u);
        const auto& v = mesh->Vertices();
        // With a = (0, 0, 0), b = (0, 0, 1) and c = (1, 0, 0), the cross product below is (0, 1,
        // 0), so y is positive for a triangle facing up.
        const Vector3 a = v[triangles[0]], b = v[triangles[1]], c = v[triangles[2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    }
    EXPECT_EQ(planes.front()->GetComponent<korvel::Renderer>()->GetMaterial()->GetShader()->Name(),
              "Custom/PlaneGrid");

    Tap();
    EXPECT_EQ(placement->Waiting(), nullptr);
    // Placing ends within the tap itself; no frame has been stepped since.
    EXPECT_THAT(placings, ::testing::ElementsAre(true, false));
    ASSERT_NE(parent->transform().Parent(), nullptr);
    // The content hangs under an anchor, which ties it to the place in the room.
    EXPECT_NE(parent->transform().Parent()->gameObject().GetComponent<korvel::ArAnchor>(), nullptr);
    // Checked before the next frame, as growth starts only with the frames that follow.
    EXPECT_EQ(parent->transform().LocalScale(), Vector3(0)) << "placed content grows from nothing";
    EXPECT_FALSE(placement->Reticle()->ActiveSelf());
    EXPECT_EQ(planes.front()->GetComponent<korvel::Renderer>()->GetMaterial()->GetShader()->Name(),
              "Custom/ShadowCatcher")
        << "after placing, the planes only catch shadows";

    // One second of frames, by which time the growth is nearly or fully done.
    Step(60);
    EXPECT_GT(parent->transform().LocalScale().x, 0.9f);
    LookFrom({1, 1.2f, -0.5f});
    Step(10);
    EXPECT_NEAR(glm::length(parent->transform().Position()), 0, 1e-3f) << "it stays put as the user walks";
}

TEST_F(PlaygroundTest, ContentStillLoadingIsNotPlacedAndTheDashboardCancelsIt) {
    auto* loader = engine.GetScene().CreateObject("Loader")->AddComponent<LoaderAnimation>();
    // A parent that still has its loader counts as loading, so the tap below must not place it
    // even though a floor is found.
    parent->Loader = loader;
    FindFloor();
    playground->PlaceContentParent(parent, false);
    EXPECT_TRUE(playground->IsContentLoading);
    Step(2);
    Tap();
    EXPECT_EQ(placement->Waiting(), parent) << "a tap while loading does nothing";

    auto* dashboard = engine.GetScene().CreateObject("Dashboard")->AddComponent<UIButton>();
    dashboard->Action = UIButton::ActionType::Dashboard;
    // The click is made directly on the component. Nothing here links the button to the placement,
    // so the cancelling has to come through the playground's own handling of dashboard clicks.
    dashboard->OnClick();
    EXPECT_EQ(placement->Waiting(), nullptr);
    EXPECT_TRUE(parent->ToBeDestroyed) << "the waiting content goes";
    // A cancelled placement reports its end just as a finished one does, so listeners see true and
    // false in pairs.
    EXPECT_THAT(placings, ::testing::ElementsAre(true, false));
}

TEST_F(PlaygroundTest, ANewPlacementReplacesTheWaitingOneAndNoAnchorLeavesContentOnThePlane) {
    FindFloor();
    playground->PlaceContentParent(parent, true);
    Step(2);
    auto* second = engine.GetScene().CreateObject("ContentParent")->AddComponent<ContentParent>();
    // Only one parent can wait at a time. The earlier one is marked for destruction rather than
    // placed.
    playground->PlaceContentParent(second, true);
    EXPECT_TRUE(parent->ToBeDestroyed);
    // Acts as the late removal of the replaced parent would. Cancelling goes by the parent it is
    // given, so one that no longer waits changes nothing.
    playground->CancelPlacement(parent);
    EXPECT_EQ(placement->Waiting(), second) << "the replaced parent's removal leaves the new one waiting";
    Step(2);
    // The service loses the device: no anchor can be made, and the content stays at the last pose.
    korvel::ArService::State().tracking = false;
    Tap();
    // Without an anchor the content has no parent and keeps the world position it had while
    // waiting, which is the origin.
    EXPECT_EQ(second->transform().Parent(), nullptr);
    EXPECT_NEAR(glm::length(second->transform().Position()), 0, 1e-3f);
}

} // namespace
} // namespace Korvel::testing
