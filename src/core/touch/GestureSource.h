#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "base/Statics.h"
#include "core/touch/GestureRecogniser.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "platform/phone/Input.h"

namespace Korvel::Touch {

/// A component that turns each frame's touches into gestures and publishes them through static
/// events of `Owner`, so that listeners need no reference to it. Each owner has its own events:
/// the app's touch controller and a game's own input differ only in what their rays see.
/// Positions are screen pixels from the bottom-left.
template <class Owner>
class GestureSource : public korvel::Component {
public:
    /// A short single touch was released: where, and what the tap ray hit (empty on a miss).
    static korvel::Event<korvel::Vector2, const korvel::RaycastHit&>& Tapped() { return Events().tapped; }
    /// Once a touch: the single finger met a collider within the hold window.
    static korvel::Event<const korvel::RaycastHit&>& ColliderHoldStarted() {
        return Events().colliderHoldStarted;
    }
    /// A single touch ended, or the last finger of a multi-finger touch lifted.
    static korvel::Event<>& TouchEnded() { return Events().touchEnded; }
    /// Finger distance over the previous two-finger frame's; above 1 the fingers spread.
    static korvel::Event<float>& Pinched() { return Events().pinched; }
    /// Degrees: minus the change of the finger line's angle, so turning anticlockwise is negative.
    static korvel::Event<float>& Twisted() { return Events().twisted; }
    /// The two fingers' midpoint moved more than 0.1 pixel: (new midpoint, previous midpoint).
    static korvel::Event<korvel::Vector2, korvel::Vector2>& DoubleDragged() { return Events().doubleDragged; }
    /// A single finger moved (or stood still): its movement since the previous sample.
    static korvel::Event<korvel::Vector2>& SwipeMoved() { return Events().swipeMoved; }
    /// Right after SwipeMoved: where the finger is now.
    static korvel::Event<korvel::Vector2>& SwipeMovedToPoint() { return Events().swipeMovedToPoint; }

    /// Whether the UI has anything at that point.
    static bool IsPointOverUIObject(korvel::Vector2 position) { return korvel::IsPointerOverUi(position); }

protected:
    explicit GestureSource(GestureRecogniser::Rays rays) : recogniser(Events(), std::move(rays)) {}

    /// The recogniser runs every frame. (The host makes the mouse a finger.)
    void OnUpdate(float /*deltaTime*/) override { recogniser.Check(korvel::Input::Touches()); }

private:
    struct OwnEvents {
        GestureEvents events;
    };
    static GestureEvents& Events() { return korvel::Static<OwnEvents>().events; }

    GestureRecogniser recogniser;
};

} // namespace Korvel::Touch
