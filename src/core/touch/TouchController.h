#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "core/touch/GestureRecogniser.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace Korvel::Touch {

/// Turns each frame's touches into a few gestures, published through static events so that
/// listeners need no reference to it: content, the playground, camera modes, behaviours and
/// screens decide what a gesture does. Positions are screen pixels from the bottom-left; times
/// are real seconds. A touch that begins over the UI raises nothing until it ends; once a second
/// finger is down, only the two-finger gestures run until every finger has lifted. Start-up adds
/// the one controller; listeners that can die unsubscribe (or subscribe with themselves as owner).
class TouchController final : public korvel::Component {
public:
    /// Seconds after touch-down within which a release is a tap and a collider contact a hold.
    static constexpr float HoldTriggerTime = GestureRecogniser::HoldTriggerTime;
    /// Metres the touch ray reaches.
    static constexpr float RayLength = 1000;

    TouchController();

    /// A short single touch was released: where, and what the ray there hit (all layers but the
    /// extended plane's; empty on a miss).
    static korvel::Event<korvel::Vector2, const korvel::RaycastHit&>& Tapped();
    /// Once a touch: the single finger met a collider outside the content-parent and
    /// extended-plane layers within the hold window.
    static korvel::Event<const korvel::RaycastHit&>& ColliderHoldStarted();
    /// A single touch ended, or the last finger of a multi-finger touch lifted.
    static korvel::Event<>& TouchEnded();
    /// Finger distance over the previous two-finger frame's; above 1 the fingers spread.
    static korvel::Event<float>& Pinched();
    /// Degrees: minus the change of the finger line's angle, so turning anticlockwise is negative.
    static korvel::Event<float>& Twisted();
    /// The two fingers' midpoint moved more than 0.1 pixel: (new midpoint, previous midpoint).
    static korvel::Event<korvel::Vector2, korvel::Vector2>& DoubleDragged();
    /// A single finger moved (or stood still): its movement since the previous sample.
    static korvel::Event<korvel::Vector2>& SwipeMoved();
    /// Right after SwipeMoved: where the finger is now.
    static korvel::Event<korvel::Vector2>& SwipeMovedToPoint();

    /// Whether the UI has anything at that point.
    static bool IsPointOverUIObject(korvel::Vector2 position);

    /// The recogniser; runs every frame. (The host makes the mouse a finger.)
    void CheckTouch();

protected:
    void OnUpdate(float deltaTime) override;

private:
    static korvel::RaycastHit raycastTouch(korvel::Vector2 touchPosition, bool castForHold, int layerMask);

    GestureRecogniser recogniser;
};

/// Turns a hold on content into a selection broadcast: on every hold that hits a collider, raises
/// ObjectSelected with the hit collider's object. Every selectable object does so for every hold,
/// so listeners take repeats of one object as one selection.
class SelectableContentObject final : public korvel::Component {
public:
    static korvel::Event<korvel::GameObject*>& ObjectSelected();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Scales the UI's drag threshold to the screen's density when its object starts: BaseThreshold
/// inches, between 16 and 100 pixels. Placed beside the event system in the first scene.
class EventSystemConfig final : public korvel::Component {
public:
    static void Describe(korvel::Properties<EventSystemConfig>& properties);

    /// Inches.
    float BaseThreshold = 0.1f;

    /// The threshold in pixels for a density in dots per inch.
    static int ThresholdPixels(float baseThreshold, float dpi);

protected:
    void OnStart() override;
};

} // namespace Korvel::Touch
