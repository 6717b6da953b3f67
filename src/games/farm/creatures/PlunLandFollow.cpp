/*
 * Walks a creature towards one item, found once at start among the items below the creature's own
 * parent. Each update acts on the state inherited from PlunLandWalker: a turn runs to its end,
 * while moving checks for obstacles first, then for closeness to the target, and only then walks
 * and steers. Without a target it walks straight on and still turns at obstacles.
 */
#include "games/farm/creatures/PlunLandFollow.h"

#include "games/farm/creatures/CreatureMoves.h"
#include "games/farm/items/PlunLandItemComponent.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Korvel::Farm {

void PlunLandFollow::Describe(korvel::Properties<PlunLandFollow>& properties) {
    properties.Field("IdToFollow", &PlunLandFollow::IdToFollow);
    properties.Include<PlunLandWalker>();
    properties.Field("SlowTurnSpeed", &PlunLandFollow::SlowTurnSpeed);
}

void PlunLandFollow::OnStart() {
    PlunLandWalker::OnStart();
    itemToFollow = CreatureMoves::FindItem(transform().Parent(), IdToFollow);
}

// Also chooses the animation, so it is more than a query. With the default Distance of 0.2 the
// creature stands once the positions are 0.3 or less apart.
bool PlunLandFollow::closeToTarget() {
    if (itemToFollow &&
        glm::length(itemToFollow->transform().Position() - transform().Position()) <= Distance * 1.5f) {
        CreatureMoves::Play(animator, "idle");
        return true;
    }
    CreatureMoves::Play(animator, "move");
    return false;
}

void PlunLandFollow::steer(float deltaTime) {
    if (!itemToFollow) {
        return;
    }
    const korvel::Vector3 towards = itemToFollow->transform().Position() - transform().Position();
    // A zero vector has no direction and cannot be normalized.
    if (glm::length(towards) > 0) {
        const float angle =
            korvel::SignedAngle(transform().Forward(), glm::normalize(towards), transform().Up());
        // Turns by a share of the remaining angle, so steering eases off as the creature comes to
        // face its target: at speed 1, 90 degrees off gives 1.5 degrees in a frame of 1/60 s.
        transform().Rotate({0, angle * SlowTurnSpeed * deltaTime, 0});
    }
}

void PlunLandFollow::OnUpdate(float deltaTime) {
    switch (state) {
    case WanderState::Turn:
        // The turn gathers speed up to TurnSpeed.
        turnRollup = std::min(TurnSpeed, turnRollup + TurnSpeed * deltaTime);
        if (turn(turnRollup * deltaTime)) {
            // The next turn has to gather speed from zero again.
            turnRollup = 0;
        }
        break;
    case WanderState::Move:
        if (turnFromObstacle()) {
            break;
        }
        if (closeToTarget()) {
            isCloseToTarget = true;
            break;
        }
        // The first frame after standing beside it only ends the standing.
        if (!isCloseToTarget) {
            walk(deltaTime);
            steer(deltaTime);
        }
        isCloseToTarget = false;
        break;
    case WanderState::Idle:
        break;
    }
}

} // namespace Korvel::Farm
