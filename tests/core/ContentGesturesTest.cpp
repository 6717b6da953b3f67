/*
 * Drives content selection, pinching, twisting, dragging and the toolbox by raising touch events
 * or calling the controller, without real touch input. The controller applies each gesture to a
 * ContentParent, and the tests read back its transform or selection. ContentToolboxTest extends
 * the gesture fixture with a menu canvas, so that a hold on marked content brings up the one
 * shared toolbox handler. Time passes in frames through Step, at 60 frames a second, so timers and
 * smoothing are checked by counting frames. The events and the selection are static, so they
 * belong to no single object.
 */
#include "ContentFixture.h"

#include "contracts/MenuLayers.h"

#include "core/CoreTypes.h"
#include "core/toolbox/ContentToolButton.h"
#include "core/toolbox/ContentToolbox.h"
#include "core/toolbox/ContentToolboxHandler.h"
#include "core/touch/TouchController.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/Camera.h"

#include <gmock/gmock.h>

namespace Korvel::testing {
namespace {

using korvel::Vector3;

// Adds the core types and a main camera to ContentTest. The camera keeps its starting pose, so a
// parent at the default (0, 0, 2) lies straight ahead of it, two units away.
class ContentGesturesTest : public ContentTest {
public:
    ContentGesturesTest() {
        RegisterCoreTypes(engine.Types());
        auto* cameraObject = engine.GetScene().CreateObject("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<korvel::Camera>();
        Step();
    }

    /// A content parent of `tracking` with one content object.
    ContentParent* MakeParent(ContentTrackingType tracking, Vector3 position = {0, 0, 2}) {
        auto* parent = engine.GetScene().CreateObject("ContentParent")->AddComponent<ContentParent>();
        parent->TrackingType = tracking;
        parent->transform().SetPosition(position);
        korvel::GameObject* content = engine.GetScene().CreateObject("Content");
        content->transform().SetParent(&parent->transform(), false);
        return parent;
    }
    // Needs a parent that already has a child, as MakeParent builds it. Selection and holds are
    // given this content object, while the selected state is read from the parent above it.
    static korvel::GameObject& ContentOf(ContentParent& parent) {
        return parent.transform().GetChild(0)->gameObject();
    }

    korvel::Camera* camera = nullptr;
};

TEST_F(ContentGesturesTest, OneContentParentIsSelectedAtATimeAndATapOnNothingDeselects) {
    ContentParent* first = MakeParent(ContentTrackingType::Fullscreen);
    ContentParent* second = MakeParent(ContentTrackingType::Fullscreen);
    controller->SelectContentParent(&ContentOf(*first));
    EXPECT_TRUE(first->IsSelected());
    controller->SelectContentParent(&ContentOf(*first));
    EXPECT_TRUE(first->IsSelected()) << "holding within the selection keeps it";
    // The second selection arrives as an event instead of a direct call, so it also shows that the
    // controller listens for holds and clears the first parent by itself.
    Touch::SelectableContentObject::ObjectSelected().Raise(&ContentOf(*second));
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected()) << "a hold on other content moves the selection";
    // A default RaycastHit carries no collider, which stands for a tap that met nothing.
    Touch::TouchController::Tapped().Raise({10, 10}, korvel::RaycastHit{});
    EXPECT_EQ(ContentParent::GetSelectedContentParent(), nullptr);
}

TEST_F(ContentGesturesTest, APinchScalesOnlySelectedPinchableContentAtOnce) {
    ContentParent* parent = MakeParent(ContentTrackingType::Fullscreen);
    // The same factor is raised three times and the first two must have no effect, so the scale
    // ends at 1 x 1.1 = 1.1 and not at 1.21 or 1.331.
    Touch::TouchController::Pinched().Raise(1.1f);
    EXPECT_EQ(parent->transform().LocalScale(), Vector3(1)) << "nothing selected";
    controller->SelectContentParent(&ContentOf(*parent));
    Touch::TouchController::Pinched().Raise(1.1f);
    EXPECT_EQ(parent->transform().LocalScale(), Vector3(1)) << "scale mode None";
    parent->ScaleGesture = ScaleMode::Pinch;
    Touch::TouchController::Pinched().Raise(1.1f);
    // ContentParent eases its scale toward TargetScale frame by frame. Thirty frames would pull
    // the scale back toward 1 if the pinch had changed the transform but not the target.
    Step(30);
    EXPECT_NEAR(parent->transform().LocalScale().x, 1.1f, 1e-5f) << "no smoothing takes it back";
}

TEST_F(ContentGesturesTest, TwistsTurnAboutTheAxisOfTheTrackingAndMode) {
    struct Case {
        ContentTrackingType tracking;
        RotationMode mode;
        Vector3 axis;
    };
    // The content's root is turned a quarter about world X, so its own and the world's axes differ.
    const Vector3 rootUp{0, 0, 1}, rootRight{1, 0, 0}, rootForward{0, -1, 0};
    // The quarter turn takes up (0, 1, 0) to (0, 0, 1) and forward (0, 0, 1) to (0, -1, 0), and
    // leaves right as it is. The expected axes are in world space; -rootForward comes out as (0,
    // 1, 0), the same vector as world up.
    const Case cases[] = {
        {ContentTrackingType::Target, RotationMode::Twist, rootUp},
        {ContentTrackingType::Target, RotationMode::SwipeXAxis, rootRight},
        {ContentTrackingType::Target, RotationMode::SwipeZAxis, rootForward},
        {ContentTrackingType::Target, RotationMode::Full, {0, 1, 0}},
        {ContentTrackingType::Fullscreen, RotationMode::Swipe, -rootForward},
        {ContentTrackingType::Fullscreen, RotationMode::SwipeZAxis, rootUp},
        {ContentTrackingType::Fullscreen, RotationMode::None, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // A fresh root and parent for each case keep one case's turn from adding to the next.
        korvel::GameObject* root = engine.GetScene().CreateObject("Root");
        root->transform().SetEulerAngles({90, 0, 0});
        ContentParent* parent = MakeParent(c.tracking);
        parent->transform().SetParent(&root->transform(), false);
        parent->RotationGesture = c.mode;
        // Called directly with the parent, so no selection or touch event is involved and the
        // angle is exactly the 30 degrees passed in.
        controller->twistContentParent(parent, 30);
        const korvel::Quaternion turned = parent->transform().LocalRotation();
        // The local rotation's axis is relative to the root, so it is brought into world space
        // before it is compared with the table.
        const Vector3 axis = root->transform().TransformDirection(glm::axis(turned));
        // The angle read from a quaternion has no sign: a turn of -30 degrees reads as 30 about
        // the opposite axis. The direction is therefore settled by the dot product below, which
        // would be -1 for a wrong sign and must be within 1e-4 of 1, less than one degree off.
        EXPECT_NEAR(glm::degrees(glm::angle(turned)), 30, 1e-3f);
        EXPECT_NEAR(glm::dot(axis, c.axis), 1, 1e-4f)
            << static_cast<int>(c.tracking) << " " << static_cast<int>(c.mode);
    }
}

TEST_F(ContentGesturesTest, DraggingMovesFromTheSecondSampleAndSwipesTurnAQuarterDegreePerPixel) {
    ContentParent* parent = MakeParent(ContentTrackingType::Fullscreen);
    // Both gestures are on, so a single stroke has to move the content and turn it.
    parent->PositionGesture = PositionMode::Drag;
    parent->RotationGesture = RotationMode::Swipe;
    controller->SelectContentParent(&ContentOf(*parent));
    korvel::RaycastHit hit;
    Touch::TouchController::SwipeMovedToPoint().Raise({270, 480});
    EXPECT_EQ(parent->transform().Position(), Vector3(0, 0, 2)) << "moving needs a hold on content first";

    // The hold is reported through a hit with a collider. The body is an object of its own, not a
    // child of the parent; what gets moved is the selected parent.
    hit.collider = engine.GetScene().CreateObject("Body")->AddComponent<korvel::BoxCollider>();
    Touch::TouchController::ColliderHoldStarted().Raise(hit);
    // Had the step from 270 to 370 counted, its turn would cancel that of the later step back to
    // 270. The expected 25 degrees, 100 pixels x 0.25, therefore come from the last step alone.
    Touch::TouchController::SwipeMovedToPoint().Raise({370, 480});
    Touch::TouchController::SwipeMovedToPoint().Raise({370, 480});
    EXPECT_EQ(parent->transform().Position(), Vector3(0, 0, 2)) << "the first samples only record";
    Touch::TouchController::SwipeMovedToPoint().Raise({270, 480});
    EXPECT_LT(parent->transform().Position().x, -0.01f) << "the content follows the finger left";
    EXPECT_NEAR(parent->transform().Position().z, 2, 1e-4f) << "within its plane";
    // 100 pixels left in portrait, phone upright: a quarter degree per pixel.
    EXPECT_NEAR(glm::degrees(glm::angle(parent->transform().Rotation())), 25, 1e-2f);

    Touch::TouchController::TouchEnded().Raise();
    // The next sample lies 170 pixels further left, enough to show a clear move if the hold had
    // outlived the end of the touch.
    const Vector3 before = parent->transform().Position();
    Touch::TouchController::SwipeMovedToPoint().Raise({100, 480});
    EXPECT_EQ(parent->transform().Position(), before) << "a new touch needs a new hold";
}

/// The menu's canvas as the toolbox finds it: 1080 x 1920 canvas units.
class TestLayers final : public korvel::Component, public IMenuLayers {
public:
    // The component sits on the canvas object itself, so its own transform is the menu's.
    korvel::Transform& MenuTransform() override { return transform(); }
    korvel::Transform* ScannerTransform() override { return nullptr; }
};

class ContentToolboxTest : public ContentGesturesTest {
public:
    ContentToolboxTest() {
        korvel::GameObject* canvas = engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<korvel::RectTransform>()->SetSizeDelta({1080, 1920});
        canvas->AddComponent<TestLayers>();
    }
    // Passing true includes inactive objects, so the handler can still be asked about its state
    // while the toolbox is hidden. The result is null until the first content has been marked.
    Utils::ContentToolboxHandler* Handler() {
        return engine.GetScene().FindObjectOfType<Utils::ContentToolboxHandler>(true);
    }
    /// Content that is not on a print, marked for the toolbox as the controller marks it.
    ContentParent* MarkedParent(bool deleteButton = true) {
        ContentParent* parent = MakeParent(ContentTrackingType::Fullscreen);
        auto* marker = ContentOf(*parent).AddComponent<Utils::ContentToolbox>();
        // The delete permission is set before Init, so that it is in place when the marker is set
        // up.
        marker->DeleteButton = deleteButton;
        marker->Init();
        return parent;
    }
    void Hold(ContentParent& parent) {
        Touch::SelectableContentObject::ObjectSelected().Raise(&ContentOf(parent));
    }
};

TEST_F(ContentToolboxTest, AHoldShowsTheToolboxForTwoSecondsFromTheLastHold) {
    ContentParent* parent = MarkedParent();
    // A second marked parent exists just to show that marking more content does not create another
    // handler.
    MarkedParent();
    ASSERT_EQ(engine.GetScene().FindObjectsOfType<Utils::ContentToolboxHandler>(true).size(), 1u)
        << "made once, then reused";
    Step();
    Hold(*parent);
    ASSERT_TRUE(Handler()->IsVisible());
    // At 60 frames a second, 90 frames are 1.5 s. The second hold at frame 90 moves the end from
    // frame 120 to frame 210, so the toolbox is still up at frame 180 and gone at frame 220.
    Step(90);
    Hold(*parent);
    Step(90);
    EXPECT_TRUE(Handler()->IsVisible()) << "3 s after the first hold, 1.5 s after the last";
    Step(40);
    EXPECT_FALSE(Handler()->IsVisible());
    Hold(*parent);
    EXPECT_TRUE(Handler()->IsVisible()) << "a hold on the followed content shows it again";
    controller->SelectContentParent(nullptr);
    EXPECT_FALSE(Handler()->IsVisible()) << "deselecting hides it at once";
    EXPECT_EQ(Handler()->Followed(), nullptr);
}

TEST_F(ContentToolboxTest, TheToolboxGlidesAfterItsContentAndGoesWithIt) {
    ContentParent* parent = MarkedParent();
    Step();
    Hold(*parent);
    auto* rect = Handler()->Toolbox()->GetComponent<korvel::RectTransform>();
    const korvel::Vector2 start = rect->AnchoredPosition();
    EXPECT_NEAR(start.x, 0, 1) << "the content is straight ahead";
    ContentOf(*parent).transform().SetPosition({0.5f, 0, 2});
    Step();
    // With D the distance to go, the first frame covers D/2 and the second D/4, so the second step
    // is half the first. Both are measured from the position before the content moved, which is
    // why the first step is subtracted from the second.
    const float firstStep = rect->AnchoredPosition().x - start.x;
    Step();
    const float secondStep = rect->AnchoredPosition().x - start.x - firstStep;
    EXPECT_GT(firstStep, 0);
    EXPECT_NEAR(secondStep, firstStep / 2, 0.5f) << "half the remaining way each frame";

    // The content is a child of the parent and goes with it, while the handler survives and has to
    // notice that what it followed is gone.
    engine.GetScene().Destroy(&parent->gameObject());
    Step(2);
    EXPECT_FALSE(Handler()->IsVisible());
}

TEST_F(ContentToolboxTest, TheDeleteToolShowsOnlyForContentThatAllowsIt) {
    std::vector<UIButton::ActionType> clicks;
    UIButton::Clicked().Subscribe(
        controller, [&](UIButton& button, const ClickArgs&) { clicks.push_back(button.Action); });
    // Both rounds use the same handler, so the second one also checks that a delete button shown
    // for earlier content is hidden again.
    for (bool allowed : {true, false}) {
        ContentParent* parent = MarkedParent(allowed);
        Step();
        Hold(*parent);
        // Passing true finds the button even when it is inactive, so the count is 1 in both rounds
        // and the difference shows in ActiveInHierarchy.
        auto buttons = Handler()->Toolbox()->GetComponentsInChildren<Utils::ContentToolButton>(true);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons.front()->gameObject().ActiveInHierarchy(), allowed);
        if (allowed) {
            Step();
            korvel::PointerEventData event;
            buttons.front()->OnPointerClick(event);
        }
    }
    // One entry is expected because the button is clicked only in the round that allows deleting.
    EXPECT_THAT(clicks, ::testing::ElementsAre(UIButton::ActionType::DeleteContent));
}

} // namespace
} // namespace Korvel::testing
