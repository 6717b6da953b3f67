/*
 * Moves the keeper through one save per kick. A shot starts saveTask, a coroutine that predicts
 * where the ball crosses the keeper's line, spoils the prediction with a random error, then leaps,
 * lands and walks back over many frames. The code treats x as across the goal, y as the depth
 * towards the kicker and z as height. Goals and misses change difficultyFactor, the size of the
 * error, so the keeper's precision follows the player's results. The spot and facing recorded in
 * OnStart are what each save is measured against and returns to.
 */
#include "games/soccer/Goalie.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "games/soccer/PlunSoccerBall.h"
#include "games/soccer/PlunSoccerController.h"
#include "games/soccer/SoccerChance.h"

#include <cmath>

namespace PlunSoccer {

using korvel::Quaternion;
using korvel::Vector3;

namespace {

constexpr const char* BaseLayer = "Base Layer";
/// Seconds from the leap's start until the keeper turns back.
constexpr double HoldUntil = 2.2;
/// Kicks predicted to take longer are let go.
constexpr float LongestReach = 3.1f;
// In the keeper's own units.
constexpr float Arrived = 0.05f;
// The first step of the fall, for one frame; later steps grow from it.
constexpr float FirstLandingStep = 0.01f;
// Units a second, unlike the landing step.
constexpr float WalkingSpeed = 1.3f;

double Now() {
    return korvel::Clock::Current().MonotonicSeconds();
}

/// Component-wise interpolation, normalised.
Quaternion Nlerp(Quaternion from, Quaternion to, float t) {
    // Limits the share to 1, so a long frame ends on the target instead of turning past it.
    t = korvel::Mathf::Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative takes the shorter way round.
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    return glm::normalize(from * (1 - t) + to * t);
}

} // namespace

void Goalie::Describe(korvel::Properties<Goalie>& properties) {
    properties.Field("soccerController", &Goalie::soccerController);
    properties.Field("ball", &Goalie::ball);
    properties.Field("yuvoAnimator", &Goalie::yuvoAnimator);
    properties.Field("CelebrationStateNames", &Goalie::CelebrationStateNames);
    properties.Field("travelTime", &Goalie::travelTime);
    properties.Field("saveDistance", &Goalie::saveDistance);
    properties.Field("angleLerpThreshold", &Goalie::angleLerpThreshold);
    properties.Field("angleLerpSpeed", &Goalie::angleLerpSpeed);
    properties.Field("speed", &Goalie::speed);
    properties.Field("slideSaveThreshold", &Goalie::slideSaveThreshold);
    properties.Field("difficultyFactor", &Goalie::difficultyFactor);
    properties.Field("maximumDifficulty", &Goalie::maximumDifficulty);
    properties.Field("minimumDifficulty", &Goalie::minimumDifficulty);
    properties.Field("difficultyChangePerShot", &Goalie::difficultyChangePerShot);
    properties.Field("difficultySpreadMultiplier", &Goalie::difficultySpreadMultiplier);
    properties.Field("jumpWithRollTreshold", &Goalie::jumpWithRollTreshold);
}

// Draws an error of either sign whose size starts between half of factor and factor, so it isn't
// close to zero, then stretches it by spread and caps it at factor. With factor 0.4 and spread
// 1.5, a draw of 0.2 becomes 0.3, while 0.3 becomes 0.45 and is cut to 0.4.
float Goalie::DrawError(korvel::Random& random, float factor, float spread) {
    const bool positive = random.Range(0, 2) == 1;
    float error = positive ? random.Range(0.5f * factor, factor) : random.Range(-factor, -0.5f * factor);
    error *= spread;
    if (std::abs(error) > factor) {
        error = std::copysign(factor, error);
    }
    return error;
}

void Goalie::OnStart() {
    // Kept before the first kick changes the factor, so that a finished game can restore it.
    origDifficultyFactor = difficultyFactor;
    if (ball) {
        ball->Shot.Subscribe(this, [this](Vector3) { onShot(); });
        ball->Miss.Subscribe(this, [this] { onMiss(); });
        ball->HitGoal.Subscribe(this, [this] { onGoal(); });
    }
    if (soccerController) {
        soccerController->GameOver.Subscribe(this, [this] { onGameOver(); });
    }
    origPosition = transform().Position();
    origUp = transform().Up();
    origForward = transform().Forward();
}

void Goalie::OnEnable() {
    // A zero position stands for a spot not yet recorded, as when enabling comes before OnStart.
    // Resetting then would move the keeper to the origin.
    if (origPosition != Vector3(0)) {
        resetKeeper();
    }
    play("Aikuinen_aloitus", 0.1f);
}

void Goalie::OnDestroy() {
    if (ball) {
        ball->Shot.Unsubscribe(this);
        ball->Miss.Unsubscribe(this);
        ball->HitGoal.Unsubscribe(this);
    }
    if (soccerController) {
        soccerController->GameOver.Unsubscribe(this);
    }
}

void Goalie::play(std::string_view state, float normalizedTime) {
    if (yuvoAnimator) {
        yuvoAnimator->Play(state, yuvoAnimator->LayerIndex(BaseLayer), normalizedTime);
    }
}

void Goalie::playDefault(std::string_view state) {
    if (yuvoAnimator) {
        yuvoAnimator->Play(state);
    }
}

// Gives the scale itself for a uniform scale: 2 on each axis has a length of about 3.46, and
// dividing by the root of 3 gives 2 again.
float Goalie::ownUnit() const {
    return glm::length(transform().LossyScale()) / std::sqrt(3.0f);
}

// Stops a save still running, its walk back included, because two tasks would otherwise move the
// same transform. The new save starts from wherever the keeper stands.
void Goalie::onShot() {
    StopAllTasks();
    time = travelTime;
    StartTask(saveTask());
}

void Goalie::onMiss() {
    // A miss makes the keeper less exact and the next kick easier. The limit is tested before the
    // step, so the factor can pass it by less than one step: with a limit of 1 and steps of 0.3,
    // 0.9 becomes 1.2.
    if (difficultyFactor < maximumDifficulty) {
        difficultyFactor += difficultyChangePerShot;
    }
    if (!saveInProgress) {
        celebrate();
    }
}

void Goalie::onGoal() {
    // The reverse of a miss: after a goal the error shrinks and the keeper aims better.
    if (difficultyFactor > minimumDifficulty) {
        difficultyFactor -= difficultyChangePerShot;
    }
}

void Goalie::onGameOver() {
    // After every listener of the kick that ended the game, this one's miss included: each game
    // starts at the factor the package gave.
    Invoke("RestoreDifficulty", 0, [this] { difficultyFactor = origDifficultyFactor; });
}

void Goalie::celebrate() {
    korvel::Log::Info("Celebrate");
    if (!CelebrationStateNames.empty()) {
        const int pick = SoccerChance::Stream().Range(0, static_cast<int>(CelebrationStateNames.size()));
        playDefault(CelebrationStateNames[static_cast<std::size_t>(pick)]);
    }
}

// Puts the keeper exactly on the recorded spot and facing, which removes the small remainders that
// the turning and walking loops leave.
void Goalie::resetKeeper() {
    playDefault("Aikuinen_perusasento");
    transform().SetPosition(origPosition);
    transform().SetRotation(korvel::LookRotation(origForward, origUp));
    time = travelTime;
}

// Each frame covers a share of the angle that is left, so the turn slows towards its end and needs
// the threshold to finish. A rate of 5 at 0.02 s a frame covers a tenth each time. The target is
// taken by value, since the coroutine needs it after the caller's expression has ended.
korvel::Task Goalie::turnTo(Quaternion target, float rate) {
    while (korvel::Angle(transform().Rotation(), target) > angleLerpThreshold) {
        transform().SetRotation(Nlerp(transform().Rotation(), target, rate * korvel::Time::DeltaTime()));
        auto frame = korvel::EndOfFrame();
        co_await frame;
    }
}

korvel::Task Goalie::saveTask() {
    saveInProgress = true;
    // Three frames pass before the ball is read, so the prediction starts from a ball in flight
    // and not from the moment of the kick.
    for (int i = 0; i < 3; ++i) {
        auto frame = korvel::EndOfFrame();
        co_await frame;
    }
    korvel::Transform& keeper = transform();
    const korvel::Rigidbody* body = ball ? ball->Body() : nullptr;
    if (!body) {
        co_return;
    }
    const Vector3 from = ball->transform().Position();
    const Vector3 velocity = body->Velocity();
    // Time until the ball reaches the keeper's depth at its present speed: 10 units away at 8
    // units a second gives 1.25 s.
    const float t = (keeper.Position().y - from.y) / velocity.y;
    time = t;
    // Uses the plain length of the scale, not ownUnit: at a scale of 1 the factor is about 1.73,
    // so a saveDistance of 2 reaches about 3.46.
    const float reach = saveDistance * glm::length(keeper.LossyScale());
    // A ball that has stopped or goes away never crosses the line: let it go.
    const bool arrives = std::isfinite(t) && t > 0;
    const Vector3 gravity = korvel::Physics::Gravity();
    const Vector3 acceleration{ball->CurveAcceleration().x, gravity.y, gravity.z};
    // Motion under constant acceleration, with the ball's curve acting on x and gravity on height.
    // From a height of 0.2, rising at 6 with gravity at -10, one second gives 0.2 + 6 - 5 = 1.2.
    // The ball's own position stands in when no time is usable, which keeps infinities out of the
    // target.
    Vector3 target = arrives ? from + velocity * t + 0.5f * acceleration * t * t : from;
    korvel::Random& chance = SoccerChance::Stream();
    target.x += DrawError(chance, difficultyFactor, difficultySpreadMultiplier);
    target.z += DrawError(chance, difficultyFactor, difficultySpreadMultiplier);
    // Keeps the error and the fall of the ball from sending the keeper below the ground of the
    // spot; the next line does the same for depth.
    target.z = std::max(target.z, origPosition.z);
    target.y = std::max(target.y, origPosition.y);
    // Reach is measured from the spot, and after the error was added, so the error can decide
    // whether the keeper tries at all. If not, the keeper plays a state and stays in place.
    if (!arrives || glm::distance(target, origPosition) > reach || t > LongestReach) {
        play("Aikuinen_jahtaa_hantaa", 0.05f);
        co_return;
    }
    // The leap begins a second before the ball arrives: a flight of 1.8 s waits 0.8 s, and one of
    // a second or less starts at once.
    if (t > 1) {
        auto wait = korvel::WaitSeconds(t - 1);
        co_await wait;
    }

    const bool leftSide = !(target.x > keeper.Position().x);
    bool roll = false;
    // The sideways distance is tested first, so a ball almost straight ahead gets the jump at any
    // height. Of the others, low ones get a slide, and high ones a dive that first turns towards
    // the target.
    const float across = (target - keeper.Position()).x;
    if (std::abs(across) < jumpWithRollTreshold * glm::length(keeper.LossyScale())) {
        play("Aikuinen_loikka", 0.15f);
        auto wait = korvel::WaitSeconds(0.1);
        co_await wait;
    } else if (target.z < keeper.Position().z + slideSaveThreshold) {
        play(leftSide ? "Liuku_oikea" : "Liuku_vasen", 0.05f);
    } else {
        play("Aikuinen_aloitus", 0.12f);
        roll = true;
    }

    // Taken before the dive's turn, so turning, flying and landing all count towards HoldUntil.
    const double leapStart = Now();
    const float unit = ownUnit();
    if (roll) {
        auto turn = turnTo(korvel::LookRotation(target - keeper.Position(), origUp), angleLerpSpeed * 3);
        co_await turn;
    }
    // Each frame closes a share of the remaining gap: at a tenth a frame, 1 becomes 0.9, then
    // 0.81. The target itself isn't reached exactly, hence the tolerance, scaled to the keeper's
    // size.
    while (glm::distance(keeper.Position(), target) > Arrived * unit) {
        keeper.SetPosition(korvel::Lerp(keeper.Position(), target, speed * korvel::Time::DeltaTime()));
        auto frame = korvel::EndOfFrame();
        co_await frame;
    }

    // Landing: down to the ground, turning back to the kicker on the way.
    const Vector3 ground{keeper.Position().x, keeper.Position().y, origPosition.z};
    const Quaternion facing = korvel::LookRotation(origForward, origUp);
    // The step grows with each frame, so the fall speeds up: at a unit of 1 and 0.02 s a frame it
    // goes 0.01, 0.03, 0.05.
    float step = FirstLandingStep * unit;
    while (keeper.Position().z > origPosition.z) {
        keeper.SetPosition(keeper.Position() + korvel::SafeNormalize(ground - keeper.Position()) * step);
        keeper.SetRotation(Nlerp(keeper.Rotation(), facing, angleLerpSpeed * korvel::Time::DeltaTime()));
        step += korvel::Time::DeltaTime() * unit;
        auto frame = korvel::EndOfFrame();
        co_await frame;
    }
    Vector3 landed = keeper.Position();
    // The last step may have gone below the ground; this brings the height back to it.
    landed.z = origPosition.z;
    keeper.SetPosition(landed);
    // A short leap waits on the ground here, so the return doesn't begin before HoldUntil has
    // passed.
    while (Now() - leapStart < HoldUntil) {
        auto frame = korvel::EndOfFrame();
        co_await frame;
    }

    // Back to the spot: turn, walk, turn to the kicker.
    if (glm::distance(keeper.Position(), origPosition) > Arrived * unit) {
        playDefault(leftSide ? "Aikuinen_kaannos_vasen" : "Aikuinen_kaannos_oikea");
        auto turnAway =
            turnTo(korvel::LookRotation(origPosition - keeper.Position(), origUp), angleLerpSpeed);
        co_await turnAway;
        playDefault("Aikuinen_kavely");
        // Points away from the spot, so the walk subtracts it. It is fixed once, as the path is a
        // straight line.
        const Vector3 direction = korvel::SafeNormalize(keeper.Position() - origPosition);
        float lastDistance = glm::distance(keeper.Position(), origPosition);
        // Also ends when the distance grows, which means that a long frame stepped past the spot:
        // from 0.06 away, a step of 0.2 lands 0.14 beyond. Without that test the keeper would walk
        // on for good.
        for (float distance = lastDistance; distance > Arrived * unit && distance <= lastDistance;
             distance = glm::distance(keeper.Position(), origPosition)) {
            lastDistance = distance;
            keeper.SetPosition(keeper.Position() -
                               direction * (WalkingSpeed * unit * korvel::Time::DeltaTime()));
            auto frame = korvel::EndOfFrame();
            co_await frame;
        }
    }
    playDefault(leftSide ? "Aikuinen_kaannos_oikea" : "Aikuinen_kaannos_vasen");
    auto turnBack = turnTo(facing, angleLerpSpeed);
    co_await turnBack;
    resetKeeper();
    saveInProgress = false;
}

} // namespace PlunSoccer
