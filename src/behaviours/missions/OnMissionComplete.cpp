#include "behaviours/missions/OnMissionComplete.h"

#include "behaviours/missions/MissionEvent.h"
#include "contracts/BehaviourUtility.h"

namespace Korvel::Behaviours {

void OnMissionComplete::OnCreate() {
    // Listens from creation on, whether or not it is ever started; the subscription ends with it.
    MissionEvent::MissionCompleted().Subscribe(this, [this] {
        isUpdating = true;
        elapsedTime = 0;
    });
}

void OnMissionComplete::OnUpdate(float deltaTime) {
    if (!isUpdating) {
        return;
    }
    if (elapsedTime > DelaySeconds) {
        isUpdating = false;
        BehaviourUtility::InitTargetBehaviour(&gameObject(), Target);
        Done();
    }
    elapsedTime += deltaTime;
}

} // namespace Korvel::Behaviours
