/*
 * Adds up frame times from Init on and starts Target in the first update that finds the sum above
 * Seconds; repeating restarts the sum, otherwise updating stops.
 */
#include "behaviours/launchers/OnDelay.h"

#include "contracts/BehaviourUtility.h"

namespace Korvel::Behaviours {

void OnDelay::Init() {
    elapsedTime = 0;
    isUpdating = true;
}

void OnDelay::OnUpdate(float deltaTime) {
    if (!isUpdating) {
        return;
    }
    if (elapsedTime > Seconds) {
        BehaviourUtility::InitTargetBehaviour(&gameObject(), Target);
        if (Repeating) {
            elapsedTime = 0;
        } else {
            isUpdating = false;
            Done();
        }
    }
    elapsedTime += deltaTime;
}

} // namespace Korvel::Behaviours
