// The content controller's selection and gestures: which content parent the touch gestures act
// on, and how each gesture moves, turns or scales it.
#include "core/camera/GyroBasedMovement.h"
#include "core/content/ContentController.h"
#include "core/playground/Playground.h"
#include "core/touch/TouchController.h"
#include "core/tracking/CustomTrackableEventHandler.h"

#include "contracts/IView.h"
#include "contracts/MenuControl.h"
#include "contracts/TrackingSignals.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/phone/MotionSensors.h"
#include "platform/phone/Screen.h"

#include <cmath>

namespace Korvel {
namespace {

/// The topmost transform above `transform`; itself when it has no parent.
korvel::Transform& RootOf(korvel::Transform& transform) {
    korvel::Transform* top = &transform;
    while (top->Parent()) {
        top = top->Parent();
    }
    return *top;
}

/// Pixels swiped along the content's turning axis, from the finger's movement `d` (previous
/// minus new position): what "across" means turns with the screen and the phone.
float SwipeValue(korvel::Vector2 d, RotationMode mode) {
    // `d` is previous minus new, so a finger moving from x 300 to x 260 gives d.x = 40. The
    // phone's sensor is read only while the screen itself is in Portrait; with the screen in
    // another orientation the screen axes are used as they are.
    const bool xAxis = mode == RotationMode::SwipeXAxis;
    if (korvel::Screen::Orientation() != korvel::ScreenOrientation::Portrait) {
        return xAxis ? d.y : d.x;
    }
    switch (korvel::MotionSensors::Orientation()) {
    case korvel::DeviceOrientation::PortraitUpsideDown:
        return xAxis ? d.y : -d.x;
    case korvel::DeviceOrientation::LandscapeLeft:
        return xAxis ? -d.x : -d.y;
    case korvel::DeviceOrientation::LandscapeRight:
        return xAxis ? d.x : d.y;
    // Any reading without a case of its own lands here, so an upright phone and an unclear reading
    // map the swipe alike.
    default:
        return xAxis ? -d.y : d.x;
    }
}

} // namespace

// Each subscription is keyed by `this` and its lambda holds the bare pointer, so none of them may
// outlive the controller. The gesture handlers take no target: they look up the selected content
// parent at the moment the signal arrives, and do nothing when there is none.
void ContentController::subscribeGestures() {
    Touch::SelectableContentObject::ObjectSelected().Subscribe(
        this, [this](korvel::GameObject* obj) { SelectContentParent(obj); });
    GyroBasedMovement::GyroCameraSet().Subscribe(this, [this](bool enabled) { onGyroCameraSet(enabled); });
    // Extended tracking keeps content in the world with its print out of view.
    ExtendedTrackingSet().Subscribe(
        this, [](bool enabled) { CustomTrackableEventHandler::SetDeviceTracking(enabled); });
    FullscreenStateChanged().Subscribe(
        this, [this](bool entered, korvel::Component& sender) { onFullscreenSet(entered, sender); });
    using Touch::TouchController;
    TouchController::Tapped().Subscribe(
        this, [this](korvel::Vector2, const korvel::RaycastHit& hit) { onTapped(hit); });
    TouchController::Pinched().Subscribe(this, [this](float amount) { pinchSelectedParent(amount); });
    TouchController::Twisted().Subscribe(this, [this](float amount) { onTwisted(amount); });
    TouchController::DoubleDragged().Subscribe(this,
                                               [this](korvel::Vector2 newMiddle, korvel::Vector2 oldMiddle) {
                                                   rotateSelectedParent(newMiddle, oldMiddle);
                                               });
    TouchController::SwipeMovedToPoint().Subscribe(
        this, [this](korvel::Vector2 point) { swipeSelectedParent(point); });
    // Opens the gate for swipeSelectedParent, which ignores movement until a hold has begun on a
    // collider. A hold that hits nothing leaves the flag as it is; onTouchEnded closes the gate
    // again.
    TouchController::ColliderHoldStarted().Subscribe(this, [this](const korvel::RaycastHit& hit) {
        if (hit.collider) {
            holdStartedOnCollider = true;
        }
    });
    TouchController::TouchEnded().Subscribe(this, [this] { onTouchEnded(); });
}

// Moves the selection to the content parent above `obj`. Null clears the selection, and so does an
// object with no content parent above it, because the old parent is deselected before the new one
// is looked up.
void ContentController::SelectContentParent(korvel::GameObject* obj) {
    ContentParent* selected = ContentParent::GetSelectedContentParent();
    if (selected) {
        // An object inside the selected parent leaves the selection untouched, so it is not
        // switched off and straight on again.
        if (obj && obj->transform().IsChildOf(&selected->transform())) {
            return;
        }
        selected->SetSelected(false);
    }
    if (obj) {
        if (auto* parent = obj->GetComponentInParent<ContentParent>()) {
            parent->SetSelected(true);
        }
    }
}

// Only a tap on empty space matters here. A tap that hits something changes nothing in this
// handler, since selecting an object comes through ObjectSelected.
void ContentController::onTapped(const korvel::RaycastHit& hit) {
    if (!hit.collider) {
        SelectContentParent(nullptr);
    }
}

void ContentController::onTouchEnded() {
    // Both start points are forgotten along with their parent. If they stayed, the next touch
    // would be measured from where the last one ended and the content would jump by that distance.
    oldMoveParams = {korvel::Handle<ContentParent>(), korvel::Vector3(0)};
    oldSwipeParams = {korvel::Handle<ContentParent>(), korvel::Vector2(0)};
    holdStartedOnCollider = false;
}

// `amount` is a factor on the present scale, not a size: 1 changes nothing, and 1.1 takes a scale
// of 2 to 2.2. Successive pinch events therefore multiply.
void ContentController::pinchSelectedParent(float amount) {
    ContentParent* selected = ContentParent::GetSelectedContentParent();
    if (!selected || selected->ScaleGesture != ScaleMode::Pinch) {
        return;
    }
    const korvel::Vector3 scaled = selected->transform().LocalScale() * amount;
    selected->transform().SetLocalScale(scaled);
    // Set as the target too, or the parent's smoothing would take it back.
    selected->TargetScale = scaled;
}

void ContentController::onTwisted(float amount) {
    ContentParent* selected = ContentParent::GetSelectedContentParent();
    // Full answers to the twist as well as to the two-finger drag in rotateSelectedParent; the
    // swipe modes are turned by swipeSelectedParent instead.
    if (selected && (selected->RotationGesture == RotationMode::Twist ||
                     selected->RotationGesture == RotationMode::Full)) {
        twistContentParent(selected, amount);
    }
}

// Turns the parent in place for both onTwisted and swipeSelectedParent. The rotation mode chooses
// which of three axes is used, and the tracking type chooses whose axes they are.
void ContentController::twistContentParent(ContentParent* contentParent, float amount) {
    if (!contentParent) {
        return;
    }
    korvel::Transform& turned = contentParent->transform();
    const korvel::Transform& root = RootOf(turned);
    const RotationMode mode = contentParent->RotationGesture;
    // World up, kept for Full and None. The other modes replace it below, with Twist and plain
    // Swipe taking the last choice in each line because they are neither X nor Z.
    korvel::Vector3 axis{0, 1, 0};
    if (mode != RotationMode::Full && mode != RotationMode::None) {
        const bool xAxis = mode == RotationMode::SwipeXAxis;
        const bool zAxis = mode == RotationMode::SwipeZAxis;
        if (contentParent->TrackingType == ContentTrackingType::Target) {
            // On a target the axes come from the topmost transform, so they stay put however far
            // the content itself has been turned.
            axis = xAxis ? root.Right() : (zAxis ? root.Forward() : root.Up());
        } else if (playground) {
            // With a playground the content's own axes are used, so they turn along with it.
            axis = xAxis ? turned.Right() : (zAxis ? turned.Forward() : turned.Up());
        } else {
            // Here the root's up and forward swap roles. This fits content set up by
            // AnchorContentParentOnScreen, which is tipped a quarter turn: with a root oriented
            // like the camera, the ordinary turning axis runs along the line of sight.
            axis = xAxis ? root.Right() : (zAxis ? root.Up() : -root.Forward());
        }
    }
    turned.RotateAround(turned.Position(), axis, amount);
}

// Rolls the content as if the two fingers pushed a ball: the turning axis lies across both their
// movement and the viewing direction. Works for Full only, and needs a main camera.
void ContentController::rotateSelectedParent(korvel::Vector2 newMiddle, korvel::Vector2 oldMiddle) {
    ContentParent* selected = ContentParent::GetSelectedContentParent();
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!selected || !camera || selected->RotationGesture != RotationMode::Full) {
        return;
    }
    // Both points are projected at the same fixed depth, so the turning speed does not depend on
    // how far away the content is.
    constexpr float Depth = 10;
    const korvel::Vector3 delta = camera->ScreenToWorldPoint({newMiddle.x, newMiddle.y, Depth}) -
                                  camera->ScreenToWorldPoint({oldMiddle.x, oldMiddle.y, Depth});
    const korvel::Vector3 axis = glm::cross(delta, camera->transform().Forward());
    // No movement, or movement along the view direction, gives a cross product of zero length,
    // which cannot be normalised into an axis.
    if (glm::length(axis) < 1e-9f) {
        return;
    }
    korvel::Transform& turned = selected->transform();
    // The angle grows with the distance covered at that depth: a delta of 0.5 gives 0.5 *
    // 3.1415927 * 10, about 15.7.
    turned.RotateAround(turned.Position(), glm::normalize(axis), glm::length(delta) * 3.1415927f * 10);
}

// Handles one finger moving over the selected content. Dragging and turning are separate blocks
// with their own start points, so a parent that allows both does both on the same event.
void ContentController::swipeSelectedParent(korvel::Vector2 point) {
    ContentParent* selected = ContentParent::GetSelectedContentParent();
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!holdStartedOnCollider || !selected || !camera) {
        return;
    }
    korvel::Transform& moved = selected->transform();
    if (selected->PositionGesture == PositionMode::Drag) {
        // Zero stands for "no world point yet". The first event for a parent records just the
        // parent, the second stores the finger's world point, and the third is the first that can
        // move the content.
        korvel::Vector3 stored{0};
        if (oldMoveParams.first.Get() == selected) {
            const korvel::Vector3 cameraPosition = camera->transform().Position();
            // The finger is projected at the content's present distance from the camera, so that
            // the content keeps pace with the finger whether it is near or far.
            const float depth = glm::length(moved.Position() - cameraPosition);
            const korvel::Vector3 finger = camera->ScreenToWorldPoint({point.x, point.y, depth});
            if (oldMoveParams.second != korvel::Vector3(0)) {
                const korvel::Transform& root = RootOf(moved);
                // The normal of the plane the content slides in: the root's viewing direction by
                // default, the content's own up in a playground, the root's up on a target.
                korvel::Vector3 normal = -root.Forward();
                if (selected->TrackingType == ContentTrackingType::Playground) {
                    normal = moved.Up();
                } else if (selected->TrackingType == ContentTrackingType::Target) {
                    normal = root.Up();
                }
                // Removing the part along the normal keeps the drag from lifting the content off
                // its plane.
                const korvel::Vector3 move = korvel::ProjectOnPlane(finger - oldMoveParams.second, normal);
                const korvel::Vector3 towardsCamera = cameraPosition - finger;
                // Stays 0 when either vector is too short to normalise, so the content then holds
                // its position.
                float factor = 0;
                if (glm::length(move) > 1e-9f && glm::length(towardsCamera) > 1e-9f) {
                    // Twice the sine of the angle between the line of sight and the move, capped
                    // at 1. From 30 degrees upwards the move counts in full; at 10 degrees the
                    // factor is about 0.35. This damps moves running nearly towards or away from
                    // the camera, where a small finger movement covers a long way.
                    factor = std::min(
                        2 * glm::length(glm::cross(glm::normalize(towardsCamera), glm::normalize(move))),
                        1.0f);
                }
                moved.SetPosition(moved.Position() + move * factor);
            }
            stored = finger;
        }
        oldMoveParams = {korvel::Handle<ContentParent>(selected), stored};
    }
    const RotationMode mode = selected->RotationGesture;
    if (mode == RotationMode::Swipe || mode == RotationMode::SwipeXAxis || mode == RotationMode::SwipeZAxis) {
        // The first point after a new touch or a change of selection is only stored, because there
        // is nothing yet to measure from.
        if (oldSwipeParams.first.Get() == selected && oldSwipeParams.second != korvel::Vector2(0)) {
            const korvel::Vector2 d = oldSwipeParams.second - point;
            // A quarter of the pixels swiped becomes the turn: the 40 pixels from x 300 to x 260
            // on an upright phone give 10 in Swipe mode.
            twistContentParent(selected, SwipeValue(d, mode) * 0.25f);
        }
        oldSwipeParams = {korvel::Handle<ContentParent>(selected), point};
    }
}

void ContentController::onFullscreenSet(bool entered, korvel::Component& sender) {
    ContentParent* senderParent = sender.gameObject().GetComponentInParent<ContentParent>();
    ContentParent* current = currentContentParent.Get();
    // Leaving full-screen while the current parent is itself Fullscreen or Gyro means there is no
    // target to go back to, so the sender's content is removed. The test looks at the current
    // parent, while the removal applies to the sender's.
    if (!entered && current &&
        (current->TrackingType == ContentTrackingType::Fullscreen ||
         current->TrackingType == ContentTrackingType::Gyro)) {
        RemoveContentParent(senderParent);
        return;
    }
    IView* senderView = sender.GetComponent<IView>();
    if (senderView) {
        // While full-screen the view no longer depends on the target, so losing the target does
        // not hide it. On leaving, the dependence returns only for content whose parent is tracked
        // by a target.
        senderView->DependsOnTargetVisibility =
            !entered && senderParent && senderParent->TrackingType == ContentTrackingType::Target;
    }
    // Other content hides while one is full-screen.
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (korvel::GameObject* object = record.GO.Get()) {
            if (IView* view = object->GetComponent<IView>(); view && view != senderView) {
                view->VisibilityState = !entered;
            }
        }
    }
    // Must follow the change to DependsOnTargetVisibility, which this call reads to decide what is
    // active. Null covers all loaded objects.
    UpdateInstantiatedObjectsActive(nullptr);
}

// Switches between the gyro content and everything else. Turning the camera on hides the other
// views and recentres the current parent; turning it off shows them again and removes the gyro
// content.
void ContentController::onGyroCameraSet(bool enabled) {
    SelectContentParent(nullptr);
    // Used twice: to tell which objects keep their visibility, and at the end as the list of
    // parents to remove.
    std::vector<ContentParent*> gyroParents;
    for (ContentParent* parent : ContentParent::GetContentParents()) {
        if (parent->HasTriggerBehaviour("GyroTracked")) {
            gyroParents.push_back(parent);
        }
    }
    auto underGyro = [&](const korvel::GameObject& object) {
        for (const ContentParent* parent : gyroParents) {
            if (object.transform().IsChildOf(&parent->transform())) {
                return true;
            }
        }
        return false;
    };
    // Other content hides while the gyro camera looks around.
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (korvel::GameObject* object = record.GO.Get(); object && !underGyro(*object)) {
            if (IView* view = object->GetComponent<IView>()) {
                view->VisibilityState = !enabled;
            }
        }
    }
    UpdateInstantiatedObjectsActive(nullptr);
    if (enabled) {
        if (ContentParent* current = currentContentParent.Get()) {
            // The current parent starts from the origin without rotation, dropping any position or
            // turn that earlier gestures gave it.
            current->transform().SetPositionAndRotation({0, 0, 0}, korvel::Identity());
        }
        if (IMenuControl* menuControl = menu()) {
            menuControl->ChangeView(ViewType::Scanning);
        }
        return;
    }
    // Reached only when the gyro camera goes off. The views of the other objects have been
    // switched back on by then.
    for (ContentParent* parent : gyroParents) {
        RemoveContentParent(parent);
    }
}

} // namespace Korvel
