#pragma once

#include "contracts/AbstractKorvelBehaviour.h"

#include <string>

namespace Korvel::Behaviours {

/// Fires its target once `Seconds` have passed since `Init`, and again every period when
/// `Repeating`. Counts only while its content is active.
class OnDelay final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OnDelay>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Target", &OnDelay::Target).Hint("SelectFromBehaviours");
        properties.Argument("Seconds", &OnDelay::Seconds).Range(0, 500);
        properties.Argument("Repeating", &OnDelay::Repeating);
    }

    void Init() override;

    std::string Target;
    float Seconds = 0;
    bool Repeating = false;

private:
    void OnUpdate(float deltaTime) override;

    bool isUpdating = false;
    float elapsedTime = 0;
};

} // namespace Korvel::Behaviours
