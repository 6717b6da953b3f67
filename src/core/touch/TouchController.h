#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "core/touch/GestureSource.h"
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
class TouchController final : public GestureSource<TouchController> {
public:
    /// Seconds after touch-down within which a release is a tap and a collider contact a hold.
    static constexpr float HoldTriggerTime = GestureRecogniser::HoldTriggerTime;
    /// Metres the touch ray reaches.
    static constexpr float RayLength = 1000;

    /// Taps see all layers but the extended plane's; holds also pass over the content-parent
    /// layer.
    TouchController();

private:
    static korvel::RaycastHit raycastTouch(korvel::Vector2 touchPosition, bool castForHold, int layerMask);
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
