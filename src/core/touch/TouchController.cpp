#include "core/touch/TouchController.h"

#include "base/Statics.h"
#include "client/Config.h"
#include "contracts/BehaviourUtility.h"
#include "contracts/IView.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Engine.h"
#include "platform/phone/Input.h"
#include "platform/phone/Screen.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Korvel::Touch {
namespace {

using korvel::Vector2;

struct TouchEvents {
    korvel::Event<Vector2, const korvel::RaycastHit&> tapped;
    korvel::Event<const korvel::RaycastHit&> colliderHoldStarted;
    korvel::Event<> touchEnded;
    korvel::Event<float> pinched;
    korvel::Event<float> twisted;
    korvel::Event<Vector2, Vector2> doubleDragged;
    korvel::Event<Vector2> swipeMoved;
    korvel::Event<Vector2> swipeMovedToPoint;
    korvel::Event<korvel::GameObject*> objectSelected;
};

TouchEvents& Events() {
    return korvel::Static<TouchEvents>();
}

constexpr int LayerBit(int layer) {
    return 1 << layer;
}

/// The hold ignores content parents' move areas and the extended plane; the tap only the plane.
constexpr int HoldLayers = korvel::Physics::DefaultRaycastLayers & ~LayerBit(Config::ExtendedPlaneLayer) &
                           ~LayerBit(Config::ContentParentLayer);
constexpr int TapLayers = korvel::Physics::DefaultRaycastLayers & ~LayerBit(Config::ExtendedPlaneLayer);

} // namespace

korvel::Event<Vector2, const korvel::RaycastHit&>& TouchController::Tapped() {
    return Events().tapped;
}
korvel::Event<const korvel::RaycastHit&>& TouchController::ColliderHoldStarted() {
    return Events().colliderHoldStarted;
}
korvel::Event<>& TouchController::TouchEnded() {
    return Events().touchEnded;
}
korvel::Event<float>& TouchController::Pinched() {
    return Events().pinched;
}
korvel::Event<float>& TouchController::Twisted() {
    return Events().twisted;
}
korvel::Event<Vector2, Vector2>& TouchController::DoubleDragged() {
    return Events().doubleDragged;
}
korvel::Event<Vector2>& TouchController::SwipeMoved() {
    return Events().swipeMoved;
}
korvel::Event<Vector2>& TouchController::SwipeMovedToPoint() {
    return Events().swipeMovedToPoint;
}

bool TouchController::IsPointOverUIObject(Vector2 position) {
    return korvel::IsPointerOverUi(position);
}

void TouchController::OnUpdate(float) {
    CheckTouch();
}

void TouchController::CheckTouch() {
    const std::vector<korvel::Touch>& touches = korvel::Input::Touches();
    if (touches.empty()) {
        if (multiTouched) {
            TouchEnded().Raise();
        }
        reset();
        return;
    }
    if (touches.size() == 1 && !multiTouched) {
        const korvel::Touch& touch = touches.front();
        switch (touch.phase) {
        case korvel::TouchPhase::Began:
            touchStarted(touch.position);
            break;
        case korvel::TouchPhase::Moved:
        case korvel::TouchPhase::Stationary:
            touchMoved(touch.position);
            break;
        case korvel::TouchPhase::Ended:
            touchEnded(touch.position);
            break;
        case korvel::TouchPhase::Canceled:
            break;
        }
        return;
    }
    // Two fingers gesture; more raise nothing. A finger left over from them stays inert until
    // every finger has lifted.
    if (touches.size() == 2) {
        checkPinch(touches[0].position, touches[1].position);
        checkTwist(touches[0].position, touches[1].position);
        checkDoubleDrag(touches[0].position, touches[1].position);
    }
    multiTouched = true;
}

void TouchController::reset() {
    isColliderHeld = false;
    multiTouched = false;
    lastPos = Vector2(0);
    lastDoubleDragMiddlePos = Vector2(0);
    oldPinchDistance = 0;
    touchStartTimeStamp = 0;
    twistAngle = 0;
}

void TouchController::touchStarted(Vector2 position) {
    if (IsPointOverUIObject(position)) {
        touchStartedOnUI = true;
        return;
    }
    lastPos = position;
    touchStartTimeStamp = korvel::Time::RealtimeSinceStartup();
    touchStartedOnUI = false;
}

void TouchController::touchMoved(Vector2 position) {
    if (touchStartedOnUI) {
        return;
    }
    SwipeMoved().Raise(position - lastPos);
    SwipeMovedToPoint().Raise(position);
    lastPos = position;
    if (!isColliderHeld && touchStartTimeStamp != 0 &&
        korvel::Time::RealtimeSinceStartup() < touchStartTimeStamp + holdTriggerTime) {
        const korvel::RaycastHit hit = raycastTouch(position, true, HoldLayers);
        if (hit) {
            ColliderHoldStarted().Raise(hit);
            isColliderHeld = true;
        }
    }
}

void TouchController::touchEnded(Vector2 position) {
    if (touchStartedOnUI) {
        return;
    }
    TouchEnded().Raise();
    if (korvel::Time::RealtimeSinceStartup() >= touchStartTimeStamp + holdTriggerTime) {
        return;
    }
    // The ray also tells the content view it lands on, whoever else listens.
    const korvel::RaycastHit hit = raycastTouch(position, false, TapLayers);
    if (Tapped().HasListeners()) {
        Tapped().Raise(position, hit);
    }
}

korvel::RaycastHit TouchController::raycastTouch(Vector2 touchPosition, bool castForHold, int layerMask) {
    korvel::RaycastHit hit;
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!camera) {
        return hit;
    }
    if (!korvel::Physics::Raycast(camera->ScreenPointToRay(touchPosition), hit, RayLength, layerMask)) {
        return korvel::RaycastHit{};
    }
    // A tap tells the content view it landed on.
    if (!castForHold) {
        if (IView* view = hit.collider->gameObject().GetComponentInParent<IView>()) {
            view->RaycastHit(touchPosition);
        }
    }
    return hit;
}

void TouchController::checkPinch(Vector2 first, Vector2 second) {
    const float distance = glm::length(first - second);
    // Fingers on one point give no ratio: a pinch of 0 would leave content that never scales up.
    if (oldPinchDistance > 0 && distance > 0) {
        Pinched().Raise(distance / oldPinchDistance);
    }
    oldPinchDistance = distance;
}

void TouchController::checkTwist(Vector2 first, Vector2 second) {
    const Vector2 line = first - second;
    const float angle = std::atan2(line.y, line.x) * 57.29578f;
    // The shortest signed turn from the previous angle, in (-180, 180].
    float delta = std::fmod(angle - twistAngle, 360.0f);
    if (delta > 180) {
        delta -= 360;
    } else if (delta <= -180) {
        delta += 360;
    }
    // 0 stands for "no previous angle".
    if (twistAngle != 0) {
        Twisted().Raise(-delta);
    }
    twistAngle = angle;
}

void TouchController::checkDoubleDrag(Vector2 first, Vector2 second) {
    const Vector2 middle = (first + second) * 0.5f;
    if (lastDoubleDragMiddlePos != Vector2(0) && glm::length(middle - lastDoubleDragMiddlePos) > 0.1f) {
        DoubleDragged().Raise(middle, lastDoubleDragMiddlePos);
    }
    lastDoubleDragMiddlePos = middle;
}

// ---- SelectableContentObject ----

korvel::Event<korvel::GameObject*>& SelectableContentObject::ObjectSelected() {
    return Events().objectSelected;
}

void SelectableContentObject::OnCreate() {
    BehaviourUtility::EnsureCollider(&gameObject(), false);
    TouchController::ColliderHoldStarted().Subscribe(this, [](const korvel::RaycastHit& hit) {
        if (ObjectSelected().HasListeners() && hit.collider) {
            ObjectSelected().Raise(&hit.collider->gameObject());
        }
    });
}

void SelectableContentObject::OnDestroy() {
    TouchController::ColliderHoldStarted().Unsubscribe(this);
}

// ---- EventSystemConfig ----

void EventSystemConfig::Describe(korvel::Properties<EventSystemConfig>& properties) {
    properties.Field("BaseThreshold", &EventSystemConfig::BaseThreshold).Range(0, 10);
}

int EventSystemConfig::ThresholdPixels(float baseThreshold, float dpi) {
    const int pixels = static_cast<int>(baseThreshold * dpi);
    if (pixels <= 16) {
        return 16;
    }
    return pixels >= 100 ? 100 : pixels;
}

void EventSystemConfig::OnStart() {
    if (auto* events = GetComponent<korvel::EventSystem>()) {
        events->PixelDragThreshold = ThresholdPixels(BaseThreshold, korvel::Screen::Dpi());
    }
}

} // namespace Korvel::Touch
