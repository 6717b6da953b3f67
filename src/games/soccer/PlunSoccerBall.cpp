/*
 * Runs a kick from impulse to reset. FireShot starts it, OnUpdate bends the flight and watches the
 * time, and the trigger volumes decide the outcome, which goes out as events. Two flags hold the
 * state: shotFinished means the outcome is settled and the ball hidden, while ShotActive stays set
 * until the ball is back on its spot. New kicks are refused for that whole time, so one kick
 * scores or misses at most once.
 */
#include "games/soccer/PlunSoccerBall.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"

namespace PlunSoccer {

using korvel::Vector3;

namespace {

double Now() {
    return korvel::Clock::Current().MonotonicSeconds();
}

} // namespace

void PlunSoccerBall::Describe(korvel::Properties<PlunSoccerBall>& properties) {
    properties.Field("Shadow", &PlunSoccerBall::Shadow);
    properties.Field("GoalCollider", &PlunSoccerBall::GoalCollider);
    properties.Field("CrossbarCollider", &PlunSoccerBall::CrossbarCollider);
    properties.Field("MissCollider", &PlunSoccerBall::MissCollider);
    properties.Field("missParticle", &PlunSoccerBall::missParticle);
    properties.Field("hitParticle", &PlunSoccerBall::hitParticle);
    properties.Field("ballResetTime", &PlunSoccerBall::ballResetTime).Range(0.5, 60);
    properties.Field("ballShadowZeroHeight", &PlunSoccerBall::ballShadowZeroHeight);
}

// The spot is kept in local coordinates, so the ball returns to the right place even if its parent
// has moved meanwhile.
void PlunSoccerBall::OnStart() {
    startPosition = transform().LocalPosition();
    rBody = GetComponent<korvel::Rigidbody>();
    if (Shadow) {
        originalShadowScale = Shadow->transform().LocalScale();
    }
    started = true;
}

// The started flag keeps an enable that comes before OnStart from acting. After a lost kick
// ShotActive remains set, and OnUpdate puts the ball back once its time is up.
void PlunSoccerBall::OnEnable() {
    // Hidden and shown again mid-flight (the content was lost and found): that kick is lost.
    if (started && ShotActive && !shotFinished) {
        Miss.Raise();
        finishShot();
    }
}

void PlunSoccerBall::FireShot(Vector3 power, Vector3 curve) {
    if (ShotActive || !rBody) {
        return;
    }
    timeOfLastShot = Now();
    rBody->AddForce(power, korvel::ForceMode::Impulse);
    // Spin about the world's up axis in proportion to the sideways curve: a curve.x of 2 gives 20.
    rBody->SetAngularVelocity({0, 0, 10 * curve.x});
    curveAcceleration = curve;
    // Listeners run before ShotActive is set, so they still read it as false here.
    Shot.Raise(power);
    ShotActive = true;
    shotFinished = false;
}

void PlunSoccerBall::OnUpdate(float /*deltaTime*/) {
    if (rBody && !rBody->IsKinematic && curveAcceleration != Vector3(0)) {
        // Applied as an acceleration, so the same curve bends the flight equally whatever the
        // ball's mass.
        rBody->AddForce(curveAcceleration, korvel::ForceMode::Acceleration);
    }
    updateShadow();
    // The time runs from the kick, not from the outcome: with 4 seconds, a goal after 1 leaves the
    // ball hidden for about 3 more. A kick still undecided by then counts as a miss before the
    // reset.
    if (ShotActive && Now() - timeOfLastShot > ballResetTime) {
        if (!shotFinished) {
            Miss.Raise();
            if (missParticle) {
                missParticle->Emit(20);
            }
            finishShot();
        }
        resetBall();
    }
}

void PlunSoccerBall::OnTriggerEnter(korvel::Collider& other) {
    // A finished kick has no further say: its ball is already out of play.
    if (!ShotActive || shotFinished) {
        return;
    }
    if (&other == GoalCollider.Get()) {
        HitGoal.Raise();
        if (hitParticle) {
            hitParticle->Emit(40);
        }
        finishShot();
    }
    // The crossbar does not settle the kick: the ball flies on and may still score or miss.
    if (&other == CrossbarCollider.Get()) {
        HitCrossbar.Raise();
    }
    if (&other == MissCollider.Get()) {
        Miss.Raise();
        if (missParticle) {
            missParticle->Emit(20);
        }
        finishShot();
    }
    // Entering a trigger volume ends the curve, whichever volume it is; from there the ball flies
    // on without it.
    curveAcceleration = Vector3(0);
}

void PlunSoccerBall::OnCollisionEnter(const korvel::Collision& /*collision*/) {
    // Each contact halves the remaining curve: 8 becomes 4, then 2.
    curveAcceleration *= 0.5f;
    Collided.Raise(rBody ? glm::length(rBody->Velocity()) : 0.0f);
}

// Takes the ball out of play but leaves it where it is; resetBall moves it later. The collider
// goes off with the renderer, so the hidden ball blocks nothing.
void PlunSoccerBall::finishShot() {
    korvel::Log::Info("Shot finished");
    shotFinished = true;
    if (auto* renderer = GetComponent<korvel::MeshRenderer>()) {
        renderer->SetEnabled(false);
    }
    if (auto* collider = GetComponent<korvel::Collider>()) {
        collider->SetEnabled(false);
    }
    showShadow(false);
    if (rBody) {
        // Both velocities are cleared while the body is still dynamic, so none is left over when
        // resetBall makes it dynamic again.
        rBody->SetVelocity(Vector3(0));
        rBody->SetAngularVelocity(Vector3(0));
        rBody->IsKinematic = true;
    }
    curveAcceleration = Vector3(0);
    if (auto* trail = GetComponent<korvel::TrailRenderer>()) {
        trail->Clear();
    }
}

void PlunSoccerBall::resetBall() {
    korvel::Log::Info("Ball Reset");
    transform().SetLocalPosition(startPosition);
    if (auto* renderer = GetComponent<korvel::MeshRenderer>()) {
        renderer->SetEnabled(true);
    }
    if (auto* collider = GetComponent<korvel::Collider>()) {
        collider->SetEnabled(true);
    }
    if (rBody) {
        rBody->IsKinematic = false;
    }
    updateShadow();
    showShadow(true);
    // Cleared before Reset is raised, so a listener may fire the next kick from its handler.
    ShotActive = false;
    Reset.Raise();
}

void PlunSoccerBall::updateShadow() {
    if (!Shadow) {
        return;
    }
    korvel::Transform& shadow = Shadow->transform();
    const Vector3 ball = transform().Position();
    shadow.SetPosition({ball.x, ball.y, shadow.Position().z});
    // The scale grows by one for every 70 units of height, equally on each axis: at a zero height
    // of 0.6, a ball at 7.6 adds 0.1. A lower ball makes the shadow smaller than its own scale.
    const float k = (transform().LocalPosition().y - ballShadowZeroHeight) / 70;
    shadow.SetLocalScale(originalShadowScale + Vector3(k));
}

void PlunSoccerBall::showShadow(bool shown) {
    if (Shadow) {
        Shadow->SetActive(shown);
    }
}

} // namespace PlunSoccer
