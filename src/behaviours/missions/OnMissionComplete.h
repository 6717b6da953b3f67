/*
 * Waits for the mission-completed event, then adds up frame time in OnUpdate and starts the target
 * once the delay has passed.
 */
#pragma once

#include "contracts/AbstractKorvelBehaviour.h"

#include <string>

namespace Korvel::Behaviours {

/// Fires its target `DelaySeconds` after any mission has become complete.
class OnMissionComplete final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OnMissionComplete>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Target", &OnMissionComplete::Target).Hint("SelectFromBehaviours");
        properties.Argument("DelaySeconds", &OnMissionComplete::DelaySeconds).Range(0, 500);
    }

    std::string Target;
    float DelaySeconds = 0;

private:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

    bool isUpdating = false;
    // Set back to 0 by each announcement, so one that arrives during the wait starts the delay
    // again.
    float elapsedTime = 0;
};

} // namespace Korvel::Behaviours
