#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "engine/physics/Physics.h"

#include <functional>
#include <vector>

namespace korvel {
struct Touch;
}

namespace Korvel::Touch {

/// The gestures a recogniser raises. Positions are screen pixels from the bottom-left.
struct GestureEvents {
    korvel::Event<korvel::Vector2, const korvel::RaycastHit&> tapped;
    korvel::Event<const korvel::RaycastHit&> colliderHoldStarted;
    korvel::Event<> touchEnded;
    korvel::Event<float> pinched;
    korvel::Event<float> twisted;
    korvel::Event<korvel::Vector2, korvel::Vector2> doubleDragged;
    korvel::Event<korvel::Vector2> swipeMoved;
    korvel::Event<korvel::Vector2> swipeMovedToPoint;
};

/// Turns one frame's touches at a time into gestures: a short single touch is a tap, a single
/// finger meeting a collider within the hold window starts a hold, a moving (or resting) finger
/// swipes, and two fingers pinch, twist and drag. A touch that begins over the UI raises nothing
/// until it ends; once a second finger is down, only the two-finger gestures run until every
/// finger has lifted. Times are real seconds. Shared by the app's touch controller and the games'
/// own input, which differ only in where they send the gestures and what their rays see.
class GestureRecogniser {
public:
    /// Seconds after touch-down within which a release is a tap and a collider contact a hold.
    static constexpr float HoldTriggerTime = 0.3f;

    struct Rays {
        /// The ray through a screen point for a hold; an empty hit when nothing is met.
        std::function<korvel::RaycastHit(korvel::Vector2)> hold;
        /// The ray for a tap, cast at every tap (it may tell what it hits).
        std::function<korvel::RaycastHit(korvel::Vector2)> tap;
    };

    GestureRecogniser(GestureEvents& events, Rays rays) : events(&events), rays(std::move(rays)) {}

    void Check(const std::vector<korvel::Touch>& touches);

private:
    void touchStarted(korvel::Vector2 position);
    void touchMoved(korvel::Vector2 position);
    void touchEnded(korvel::Vector2 position);
    void checkPinch(korvel::Vector2 first, korvel::Vector2 second);
    void checkTwist(korvel::Vector2 first, korvel::Vector2 second);
    void checkDoubleDrag(korvel::Vector2 first, korvel::Vector2 second);
    void reset();

    GestureEvents* events;
    Rays rays;
    bool isColliderHeld = false;
    korvel::Vector2 lastPos{0};
    korvel::Vector2 lastDoubleDragMiddlePos{0};
    float oldPinchDistance = 0;
    float holdTriggerTime = HoldTriggerTime;
    double touchStartTimeStamp = 0;
    float twistAngle = 0;
    bool multiTouched = false;
    bool touchStartedOnUI = false;
};

} // namespace Korvel::Touch
