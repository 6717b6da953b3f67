/*
 * Supplies the movement steps from which the walking creatures build their updates. An obstacle
 * switches Move to Turn with a fresh angle, a completed turn switches back, and SetEnabled enters
 * or leaves Idle along with animation and sound.
 */
#include "games/farm/creatures/PlunLandWalker.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "games/farm/creatures/CreatureMoves.h"

#include <cmath>

namespace Korvel::Farm {

void PlunLandWalker::Describe(korvel::Properties<PlunLandWalker>& properties) {
    properties.Field("Distance", &PlunLandWalker::Distance);
    properties.Field("Width", &PlunLandWalker::Width);
    properties.Field("Speed", &PlunLandWalker::Speed);
    properties.Field("TurnSpeed", &PlunLandWalker::TurnSpeed);
}

void PlunLandWalker::OnStart() {
    animator = gameObject().GetComponentInChildren<korvel::Animator>(true);
    source = gameObject().GetComponentInChildren<korvel::AudioSource>(true);
}

void PlunLandWalker::SetEnabled(bool enabled) {
    state = enabled ? WanderState::Move : WanderState::Idle;
    CreatureMoves::Play(animator, enabled ? "move" : "idle");
    if (source) {
        enabled ? source->Play() : source->Stop();
    }
}

void PlunLandWalker::ToggleEnabled() {
    // A creature in the middle of a turn counts as enabled, so toggling stops it.
    SetEnabled(state == WanderState::Idle);
}

bool PlunLandWalker::turnFromObstacle() {
    if (!CreatureMoves::HasObstacle(transform(), Distance, Width)) {
        return false;
    }
    state = WanderState::Turn;
    turnTreshold = CreatureMoves::RandomTurn();
    currentSpeed = 0;
    return true;
}

void PlunLandWalker::walk(float deltaTime) {
    if (currentSpeed < Speed) {
        // Gains one unit a second each second, so the default Speed of 10 is reached after about
        // ten seconds.
        currentSpeed += deltaTime;
    }
    transform().Translate({0, 0, currentSpeed * deltaTime});
}

bool PlunLandWalker::turn(float degrees) {
    transform().Rotate({0, turnTreshold < 0 ? -degrees : degrees, 0});
    // Adds up magnitudes for either direction: a turn of -75 ends in the first frame whose total
    // exceeds 75.
    turnAmount += degrees;
    if (turnAmount <= std::abs(turnTreshold)) {
        return false;
    }
    turnAmount = 0;
    state = WanderState::Move;
    return true;
}

} // namespace Korvel::Farm
