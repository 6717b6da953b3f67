/*
 * Samples the first touch once a frame and turns the collected path into one kick. OnUpdate
 * starts, extends and ends the swipe; endSwipe hands the samples to SwipeShot and fires the ball
 * with the resulting power and curve. The path, its start time and the holding flag carry the
 * swipe from frame to frame. The aim line and the swipe's trail share one line renderer, found on
 * the ball's object, so whichever is drawn last in a frame is the one seen.
 */
#include "games/soccer/BallInteractionChecker.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/LineRenderer.h"
#include "games/soccer/PlunSoccerBall.h"
#include "games/soccer/SwipeShot.h"
#include "platform/phone/Input.h"

namespace PlunSoccer {

using korvel::Vector2;
using korvel::Vector3;

namespace {

/// Swipes last at most this long; a longer one kicks with what it has.
constexpr double LongestSwipe = 0.5;

// Monotonic, so setting the device's clock during a swipe can't change its measured length.
double Now() {
    return korvel::Clock::Current().MonotonicSeconds();
}

// At most one of the three flags is set. With all of them false there is no touch, or one that was
// cancelled.
struct Pointer {
    bool began = false;
    bool ended = false;
    bool held = false;
    Vector2 position{0};
};

/// The first touch this frame (a cancelled one is neither begun, held nor ended).
Pointer ReadPointer() {
    Pointer pointer;
    if (korvel::Input::TouchCount() == 0) {
        return pointer;
    }
    const korvel::Touch touch = korvel::Input::GetTouch(0);
    pointer.position = touch.position;
    pointer.began = touch.phase == korvel::TouchPhase::Began;
    pointer.ended = touch.phase == korvel::TouchPhase::Ended;
    pointer.held = touch.phase == korvel::TouchPhase::Moved || touch.phase == korvel::TouchPhase::Stationary;
    return pointer;
}

} // namespace

void BallInteractionChecker::Describe(korvel::Properties<BallInteractionChecker>& properties) {
    properties.Field("plunSoccerBall", &BallInteractionChecker::plunSoccerBall);
    properties.Field("forceCap", &BallInteractionChecker::forceCap);
    properties.Field("forcemultiplier", &BallInteractionChecker::forcemultiplier);
    properties.Field("maxCurve", &BallInteractionChecker::maxCurve);
    properties.Field("curveMultiplier", &BallInteractionChecker::curveMultiplier);
    properties.Field("upPowerMultiplier", &BallInteractionChecker::upPowerMultiplier);
    properties.Field("showAngleIndicator", &BallInteractionChecker::showAngleIndicator);
    properties.Field("angleIndicatorLength", &BallInteractionChecker::angleIndicatorLength);
    properties.Field("angleIndicatorWidth", &BallInteractionChecker::angleIndicatorWidth);
    properties.Field("swipeLineRendererWidth", &BallInteractionChecker::swipeLineRendererWidth);
}

void BallInteractionChecker::OnStart() {
    if (plunSoccerBall) {
        // May stay null: the drawing methods and endSwipe test it, and kicks work without any
        // line.
        lineRenderer = plunSoccerBall->GetComponent<korvel::LineRenderer>();
    }
    // Kicks keep their feel whatever the content's scale.
    const float scale = glm::length(transform().LossyScale());
    forcemultiplier *= scale;
    maxCurve *= scale;
    forceCap += scale;
}

void BallInteractionChecker::OnUpdate(float /*deltaTime*/) {
    // Touches are ignored while a shot runs. A finger put down in that time has to be lifted and
    // put down again, as its beginning was not recorded.
    if (!plunSoccerBall || plunSoccerBall->ShotActive) {
        return;
    }
    // Comes before the swipe handling, so that during a swipe the trail replaces the aim line in
    // the shared renderer.
    if (showAngleIndicator) {
        drawAimLine();
    }
    Pointer pointer = ReadPointer();
    // A touch on the UI can't start a swipe, so pressing a button doesn't kick. If a swipe is
    // already running, the touch is rewritten as its end and the position still counts as the last
    // sample.
    if ((pointer.began || pointer.held || pointer.ended) && korvel::IsPointerOverUi(pointer.position)) {
        if (!holding) {
            return;
        }
        pointer = Pointer{false, true, false, pointer.position};
    }
    if (pointer.began) {
        holding = true;
        startPos = pointer.position;
        swipePositions.clear();
        swipePositions.push_back(pointer.position);
        swipeStartTime = Now();
        return;
    }
    if (!holding || !(pointer.held || pointer.ended)) {
        return;
    }
    swipePositions.push_back(pointer.position);
    drawTrail();
    // After a timeout holding is false, so the rest of the same finger's path is ignored until a
    // new touch begins.
    if (pointer.ended || Now() - swipeStartTime > LongestSwipe) {
        endSwipe();
    }
}

void BallInteractionChecker::endSwipe() {
    if (lineRenderer) {
        // Two equal points leave a line of no length, which clears the trail from view.
        lineRenderer->SetPositions({Vector3(0), Vector3(0)});
    }
    holding = false;
    // Five samples are the least for a kick: the first touch and four later frames. Anything
    // shorter counts as a tap.
    if (swipePositions.size() <= 4) {
        return;
    }
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!camera) {
        return;
    }
    const SwipeTuning tuning{forceCap, forcemultiplier, maxCurve, curveMultiplier, upPowerMultiplier};
    const auto toWorld = [camera](Vector3 screen) { return camera->ScreenToWorldPoint(screen); };
    const Vector3 power = SwipeShot::Power(swipePositions, transform().Up(), tuning, toWorld);
    // Kicks of a strength up to and including 0.3 are dropped, and the ball stays ready for the
    // next swipe.
    if (glm::length(power) > 0.3f) {
        plunSoccerBall->FireShot(power, SwipeShot::Curve(swipePositions, tuning));
        korvel::Log::Info("Shot fired");
    }
}

// Projects the whole path again on each call, at a depth of 2 from the camera, so the trail keeps
// its place on the screen while the camera moves.
void BallInteractionChecker::drawTrail() {
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!lineRenderer || !camera) {
        return;
    }
    std::vector<Vector3> points;
    points.reserve(swipePositions.size());
    for (const Vector2 sample : swipePositions) {
        points.push_back(camera->ScreenToWorldPoint({sample.x, sample.y, 2}));
    }
    lineRenderer->SetPositions(std::move(points));
    lineRenderer->SetWidth(swipeLineRendererWidth, swipeLineRendererWidth);
}

void BallInteractionChecker::drawAimLine() {
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!lineRenderer || !camera) {
        return;
    }
    // Both points share their x and depth, so the difference follows the screen's vertical and the
    // camera's position cancels out. Normalising it leaves the line's length to
    // angleIndicatorLength alone.
    const Vector3 direction = korvel::SafeNormalize(camera->ScreenToWorldPoint({0.5f, 0, -1}) -
                                                    camera->ScreenToWorldPoint({0.5f, 1, -1}));
    const Vector3 from = lineRenderer->transform().Position();
    lineRenderer->SetPositions({from, from + direction * angleIndicatorLength});
    lineRenderer->SetWidth(angleIndicatorWidth, angleIndicatorWidth);
}

} // namespace PlunSoccer
