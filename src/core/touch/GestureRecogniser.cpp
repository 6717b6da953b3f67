/*
 * Sorts each frame's touches by finger count and keeps just enough state between frames to measure
 * change. Check is the entry: one finger runs through touchStarted, touchMoved and touchEnded, two
 * go to the pinch, twist and drag checks, and an empty list clears the state. It has to be called
 * with the empty list too, since that alone lets single-finger gestures resume after a
 * multi-finger touch.
 */
#include "core/touch/GestureRecogniser.h"

#include "engine/gui/events/EventSystem.h"
#include "engine/scene/Engine.h"
#include "platform/phone/Input.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Korvel::Touch {

using korvel::Vector2;

void GestureRecogniser::Check(const std::vector<korvel::Touch>& touches) {
    if (touches.empty()) {
        // A single finger has already raised touchEnded in its Ended phase, so this raise is for
        // multi-finger touches alone.
        if (multiTouched) {
            events->touchEnded.Raise();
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

// touchStartedOnUI is not cleared here because touchStarted sets it afresh, either way, at the
// next single touch.
void GestureRecogniser::reset() {
    isColliderHeld = false;
    multiTouched = false;
    lastPos = Vector2(0);
    lastDoubleDragMiddlePos = Vector2(0);
    oldPinchDistance = 0;
    touchStartTimeStamp = 0;
    twistAngle = 0;
}

void GestureRecogniser::touchStarted(Vector2 position) {
    if (korvel::IsPointerOverUi(position)) {
        touchStartedOnUI = true;
        return;
    }
    lastPos = position;
    touchStartTimeStamp = korvel::Time::RealtimeSinceStartup();
    touchStartedOnUI = false;
}

void GestureRecogniser::touchMoved(Vector2 position) {
    if (touchStartedOnUI) {
        return;
    }
    events->swipeMoved.Raise(position - lastPos);
    events->swipeMovedToPoint.Raise(position);
    lastPos = position;
    // The ray is cast again each frame until it hits, so a finger that slides onto a collider 0.2
    // s after touch-down still starts a hold, while one arriving at 0.4 s does not. A zero time
    // stamp means no touch-down was recorded.
    if (!isColliderHeld && touchStartTimeStamp != 0 &&
        korvel::Time::RealtimeSinceStartup() < touchStartTimeStamp + holdTriggerTime) {
        const korvel::RaycastHit hit = rays.hold(position);
        if (hit) {
            events->colliderHoldStarted.Raise(hit);
            isColliderHeld = true;
        }
    }
}

void GestureRecogniser::touchEnded(Vector2 position) {
    if (touchStartedOnUI) {
        return;
    }
    events->touchEnded.Raise();
    if (korvel::Time::RealtimeSinceStartup() >= touchStartTimeStamp + holdTriggerTime) {
        return;
    }
    // Cast even when tapped has no listeners, because the ray function may act on what it hits.
    const korvel::RaycastHit hit = rays.tap(position);
    if (events->tapped.HasListeners()) {
        events->tapped.Raise(position, hit);
    }
}

void GestureRecogniser::checkPinch(Vector2 first, Vector2 second) {
    const float distance = glm::length(first - second);
    // Fingers on one point give no ratio: a pinch of 0 would leave content that never scales up.
    if (oldPinchDistance > 0 && distance > 0) {
        events->pinched.Raise(distance / oldPinchDistance);
    }
    oldPinchDistance = distance;
}

void GestureRecogniser::checkTwist(Vector2 first, Vector2 second) {
    const Vector2 line = first - second;
    const float angle = std::atan2(line.y, line.x) * 57.29578f;
    // The shortest signed turn from the previous angle, in (-180, 180].
    float delta = std::fmod(angle - twistAngle, 360.0f);
    // From 179 to -179 degrees the raw difference is -358, which becomes 2 here, so crossing the
    // half-turn raises -2 rather than a jump.
    if (delta > 180) {
        delta -= 360;
    } else if (delta <= -180) {
        delta += 360;
    }
    // 0 stands for "no previous angle".
    if (twistAngle != 0) {
        events->twisted.Raise(-delta);
    }
    twistAngle = angle;
}

void GestureRecogniser::checkDoubleDrag(Vector2 first, Vector2 second) {
    const Vector2 middle = (first + second) * 0.5f;
    // The middle is stored below even when it moved too little to raise, so steps of 0.06 pixel a
    // frame do not add up to a drag.
    if (lastDoubleDragMiddlePos != Vector2(0) && glm::length(middle - lastDoubleDragMiddlePos) > 0.1f) {
        events->doubleDragged.Raise(middle, lastDoubleDragMiddlePos);
    }
    lastDoubleDragMiddlePos = middle;
}

} // namespace Korvel::Touch
