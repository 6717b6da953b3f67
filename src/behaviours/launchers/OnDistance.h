#pragma once

#include "behaviours/launchers/LauncherTypes.h"
#include "contracts/AbstractKorvelBehaviour.h"

#include <string>

namespace Korvel::Behaviours {

/// Fires its target when the main camera comes within `Distance` of the content, or goes beyond
/// it after having been within. `Distance` is in the content parent's units (scaled by its x).
class OnDistance final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OnDistance>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Launcher", &OnDistance::Launcher);
        properties.Argument("Target", &OnDistance::Target).Hint("SelectFromBehaviours");
        properties.Argument("Distance", &OnDistance::Distance).Range(0, 100);
        properties.Argument("Repeating", &OnDistance::Repeating);
    }

    void Init() override;

    OnDistanceLauncherType Launcher = OnDistanceLauncherType::OnEnter;
    std::string Target;
    float Distance = 0;
    bool Repeating = false;

private:
    void OnUpdate(float deltaTime) override;
    void fire();

    bool inited = false;
    bool inEnterRange = false;
    bool inExitRange = false;
    IView* view = nullptr;
};

} // namespace Korvel::Behaviours
