#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <vector>

namespace korvel {
class LineRenderer;
}

namespace PlunSoccer {

class PlunSoccerBall;

/// Turns a swipe on the screen into a kick of the ball: its strength from the swipe's length and
/// speed, its direction the swipe's own on the ground, its curve the swipe's bend. The object's own
/// up axis is the lift axis. A swipe ends when the finger lifts, moves onto the UI, or after 0.5 s.
class BallInteractionChecker final : public korvel::Component {
public:
    static void Describe(korvel::Properties<BallInteractionChecker>& properties);

    korvel::Handle<PlunSoccerBall> plunSoccerBall;
    /// Upper bound of a kick's strength.
    float forceCap = 9;
    /// Strength per unit of swipe length in the world.
    float forcemultiplier = 30;
    /// Upper bound of the curve (units a second squared).
    float maxCurve = 10;
    /// Curve per pixel of the swipe's bend.
    float curveMultiplier = 1;
    /// Share of the strength that lifts the ball.
    float upPowerMultiplier = 0.3f;
    bool showAngleIndicator = true;
    float angleIndicatorLength = 1;
    float angleIndicatorWidth = 1;
    float swipeLineRendererWidth = 0.02f;

    bool Holding() const { return holding; }

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

    void drawAimLine();
    void drawTrail();
    void endSwipe();

    korvel::Vector2 startPos{0};
    korvel::Handle<korvel::LineRenderer> lineRenderer;
    bool holding = false;
    std::vector<korvel::Vector2> swipePositions;
    double swipeStartTime = 0;
};

} // namespace PlunSoccer
