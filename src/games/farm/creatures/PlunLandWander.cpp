#include "games/farm/creatures/PlunLandWander.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "games/farm/creatures/CreatureMoves.h"

#include <cmath>

namespace Korvel::Farm {

void PlunLandWander::Describe(korvel::Properties<PlunLandWander>& properties) {
    properties.Field("Distance", &PlunLandWander::Distance);
    properties.Field("Width", &PlunLandWander::Width);
    properties.Field("Speed", &PlunLandWander::Speed);
    properties.Field("TurnSpeed", &PlunLandWander::TurnSpeed);
}

void PlunLandWander::OnStart() {
    animator = gameObject().GetComponentInChildren<korvel::Animator>(true);
    source = gameObject().GetComponentInChildren<korvel::AudioSource>(true);
}

void PlunLandWander::SetEnabled(bool enabled) {
    state = enabled ? WanderState::Move : WanderState::Idle;
    CreatureMoves::Play(animator, enabled ? "move" : "idle");
    if (source) {
        enabled ? source->Play() : source->Stop();
    }
}

void PlunLandWander::ToggleEnabled() {
    SetEnabled(state == WanderState::Idle);
}

void PlunLandWander::OnUpdate(float deltaTime) {
    switch (state) {
    case WanderState::Turn:
        transform().Rotate({0, (turnTreshold < 0 ? -1 : 1) * TurnSpeed * deltaTime, 0});
        turnAmount += TurnSpeed * deltaTime;
        if (turnAmount > std::abs(turnTreshold)) {
            state = WanderState::Move;
            turnAmount = 0;
        }
        break;
    case WanderState::Move:
        if (CreatureMoves::HasObstacle(transform(), Distance, Width)) {
            state = WanderState::Turn;
            turnTreshold = CreatureMoves::RandomTurn();
            currentSpeed = 0;
            break;
        }
        if (currentSpeed < Speed) {
            currentSpeed += deltaTime;
        }
        transform().Translate({0, 0, currentSpeed * deltaTime});
        break;
    case WanderState::Idle:
        break;
    }
}

} // namespace Korvel::Farm
