#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace korvel {
class Collider;
class ParticleSystem;
class Rigidbody;
} // namespace korvel

namespace PlunSoccer {

/// The ball: a kick's impulse and curve on its rigid body, then watching it until it enters the
/// goal, touches the crossbar or misses, and putting it back on the spot `ballResetTime` after the
/// kick. The game's axes are world x across the goal, y in depth and z up.
class PlunSoccerBall final : public korvel::Component, public korvel::PhysicsListener {
public:
    static void Describe(korvel::Properties<PlunSoccerBall>& properties);

    korvel::Handle<korvel::GameObject> Shadow;
    /// Trigger volumes of the goal mouth, the crossbar and the space wide of and over the goal.
    korvel::Handle<korvel::Collider> GoalCollider;
    korvel::Handle<korvel::Collider> CrossbarCollider;
    korvel::Handle<korvel::Collider> MissCollider;

    korvel::Event<> HitGoal;
    korvel::Event<> HitCrossbar;
    /// The kick's impulse.
    korvel::Event<korvel::Vector3> Shot;
    korvel::Event<> Miss;
    /// The ball is back on its spot.
    korvel::Event<> Reset;
    /// The ball hit something solid, at this speed (units a second).
    korvel::Event<float> Collided;

    korvel::Handle<korvel::ParticleSystem> missParticle;
    korvel::Handle<korvel::ParticleSystem> hitParticle;

    /// From the kick until the ball is back on its spot.
    bool ShotActive = false;
    /// Seconds from a kick to the reset.
    float ballResetTime = 4;
    /// Ball height (local) at which the shadow keeps its own scale.
    float ballShadowZeroHeight = 0.6f;

    /// Kicks with an impulse and a sideways acceleration along world x; ignored while a kick is
    /// under way.
    void FireShot(korvel::Vector3 power, korvel::Vector3 curve);

    /// The world acceleration added each frame (the curve of the kick under way).
    korvel::Vector3 CurveAcceleration() const { return curveAcceleration; }
    korvel::Rigidbody* Body() const { return rBody.Get(); }

    void OnTriggerEnter(korvel::Collider& other) override;
    void OnCollisionEnter(const korvel::Collision& collision) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate(float deltaTime) override;

    void finishShot();
    void resetBall();
    void updateShadow();
    void showShadow(bool shown);

    korvel::Vector3 startPosition{0};
    double timeOfLastShot = 0;
    korvel::Vector3 curveAcceleration{0};
    korvel::Handle<korvel::Rigidbody> rBody;
    korvel::Vector3 originalShadowScale{1};
    bool shotFinished = false;
    bool started = false;
};

} // namespace PlunSoccer
