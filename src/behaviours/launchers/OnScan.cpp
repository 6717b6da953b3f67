/*
 * Starts the target from Init if it is a behaviour on the same object that does not start by
 * itself, and afterwards on the tracking change that Launcher selects. The inited flag arms the
 * second path.
 */
#include "behaviours/launchers/OnScan.h"

#include "contracts/BehaviourUtility.h"
#include "engine/scene/GameObject.h"

namespace Korvel::Behaviours {

void OnScan::Init() {
    inited = true;
    // The local target form: the Id is what follows the first blank.
    const std::size_t blank = target.find(' ');
    // A target of "abc 42" gives the Id "42"; one without a blank is taken whole.
    const std::string id = blank == std::string::npos ? target : target.substr(blank + 1);
    if (id.empty()) {
        return;
    }
    for (AbstractKorvelBehaviour* behaviour : gameObject().GetComponents<AbstractKorvelBehaviour>()) {
        if (behaviour->Id == id) {
            if (!behaviour->InitInStart) {
                BehaviourUtility::InitTargetBehaviour(&gameObject(), target);
            }
            return;
        }
    }
}

void OnScan::OnTrackingFound() {
    onTrackingChange(OnScanLauncherType::TriggerFound);
}

void OnScan::OnTrackingLost() {
    onTrackingChange(OnScanLauncherType::TriggerLost);
}

void OnScan::onTrackingChange(OnScanLauncherType change) {
    if (Launcher != change || !inited) {
        return;
    }
    // Disarmed before the target starts, so later changes are ignored until Init runs again.
    if (!Repeating) {
        inited = false;
    }
    BehaviourUtility::InitTargetBehaviour(&gameObject(), target);
}

} // namespace Korvel::Behaviours
