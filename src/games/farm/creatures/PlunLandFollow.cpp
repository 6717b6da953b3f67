#include "games/farm/creatures/PlunLandFollow.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "games/farm/creatures/CreatureMoves.h"
#include "games/farm/items/PlunLandItemComponent.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Korvel::Farm {

void PlunLandFollow::Describe(korvel::Properties<PlunLandFollow>& properties) {
    properties.Field("IdToFollow", &PlunLandFollow::IdToFollow);
    properties.Field("Distance", &PlunLandFollow::Distance);
    properties.Field("Width", &PlunLandFollow::Width);
    properties.Field("Speed", &PlunLandFollow::Speed);
    properties.Field("TurnSpeed", &PlunLandFollow::TurnSpeed);
    properties.Field("SlowTurnSpeed", &PlunLandFollow::SlowTurnSpeed);
}

void PlunLandFollow::OnStart() {
    animator = gameObject().GetComponentInChildren<korvel::Animator>(true);
    source = gameObject().GetComponentInChildren<korvel::AudioSource>(true);
    itemToFollow = CreatureMoves::FindItem(transform().Parent(), IdToFollow);
}

void PlunLandFollow::SetEnabled(bool enabled) {
    state = enabled ? WanderState::Move : WanderState::Idle;
    CreatureMoves::Play(animator, enabled ? "move" : "idle");
    if (source) {
        enabled ? source->Play() : source->Stop();
    }
}

void PlunLandFollow::ToggleEnabled() {
    SetEnabled(state == WanderState::Idle);
}

bool PlunLandFollow::closeToTarget() {
    if (itemToFollow &&
        glm::length(itemToFollow->transform().Position() - transform().Position()) <= Distance * 1.5f) {
        CreatureMoves::Play(animator, "idle");
        return true;
    }
    CreatureMoves::Play(animator, "move");
    return false;
}

void PlunLandFollow::OnUpdate(float deltaTime) {
    switch (state) {
    case WanderState::Turn: {
        turnRollup = std::min(TurnSpeed, turnRollup + TurnSpeed * deltaTime);
        transform().Rotate({0, (turnTreshold < 0 ? -1 : 1) * turnRollup * deltaTime, 0});
        turnAmount += turnRollup * deltaTime;
        if (turnAmount > std::abs(turnTreshold)) {
            turnAmount = 0;
            turnRollup = 0;
            state = WanderState::Move;
        }
        break;
    }
    case WanderState::Move:
        if (CreatureMoves::HasObstacle(transform(), Distance, Width)) {
            state = WanderState::Turn;
            turnTreshold = CreatureMoves::RandomTurn();
            currentSpeed = 0;
            break;
        }
        if (closeToTarget()) {
            isCloseToTarget = true;
            break;
        }
        if (!isCloseToTarget) {
            if (currentSpeed < Speed) {
                currentSpeed += deltaTime;
            }
            transform().Translate({0, 0, currentSpeed * deltaTime});
            if (itemToFollow) {
                const korvel::Vector3 towards = itemToFollow->transform().Position() - transform().Position();
                if (glm::length(towards) > 0) {
                    const float angle =
                        korvel::SignedAngle(transform().Forward(), glm::normalize(towards), transform().Up());
                    transform().Rotate({0, angle * SlowTurnSpeed * deltaTime, 0});
                }
            }
        }
        isCloseToTarget = false;
        break;
    case WanderState::Idle:
        break;
    }
}

} // namespace Korvel::Farm
