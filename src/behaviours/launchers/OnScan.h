#pragma once

#include "behaviours/launchers/LauncherTypes.h"
#include "contracts/AbstractKorvelBehaviour.h"

#include <string>

namespace Korvel::Behaviours {

/// Fires its target when the trigger is found again, or lost. Since it only exists once its
/// trigger was found, `Init` stands in for that first scan: a target that waits for a launcher
/// is fired there.
class OnScan final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OnScan>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Launcher", &OnScan::Launcher);
        properties.Argument("target", &OnScan::target).Hint("SelectFromBehaviours");
        properties.Argument("Repeating", &OnScan::Repeating);
    }

    void Init() override;
    void OnTrackingFound() override;
    void OnTrackingLost() override;

    OnScanLauncherType Launcher = OnScanLauncherType::TriggerFound;
    std::string target;
    bool Repeating = false;

private:
    void onTrackingChange(OnScanLauncherType change);

    bool inited = false;
};

} // namespace Korvel::Behaviours
