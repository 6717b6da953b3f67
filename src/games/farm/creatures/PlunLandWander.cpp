/*
 * Turns on the spot or walks ahead each update; an obstacle found while moving takes the place of
 * that frame's step.
 */
#include "games/farm/creatures/PlunLandWander.h"

namespace Korvel::Farm {

void PlunLandWander::OnUpdate(float deltaTime) {
    switch (state) {
    case WanderState::Turn:
        turn(TurnSpeed * deltaTime);
        break;
    case WanderState::Move:
        if (!turnFromObstacle()) {
            walk(deltaTime);
        }
        break;
    case WanderState::Idle:
        break;
    }
}

} // namespace Korvel::Farm
