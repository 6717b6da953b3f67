/*
 * Keeps the AR service's last status in one shared state and answers the static queries from
 * there. The check and the install request both store what ARServiceHelper reports, but only the
 * check goes on to the onboarding. Until a first answer arrives the status is NotSupported, so
 * IsSupported and IsInstalled both return false.
 */
#include "core/playground/PlaygroundSupport.h"

#include "base/Statics.h"
#include "client/Config.h"
#include "contracts/OnBoardingControl.h"
#include "core/playground/ARServiceHelper.h"
#include "engine/scene/Scene.h"

namespace Korvel {
namespace {

struct ServiceState {
    PlaygroundSupport::ARServiceInstallStatus arServiceInstalled =
        PlaygroundSupport::ARServiceInstallStatus::NotSupported;
    /// The alternative-store build's own answer; nothing sets it.
    bool huaweiInstalled = false;
};

ServiceState& State() {
    return korvel::Static<ServiceState>();
}

} // namespace

bool PlaygroundSupport::IsSupported() {
    if constexpr (Config::HuaweiBuild) {
        return State().huaweiInstalled;
    }
    // NotInstalled counts as supported: with that status this returns true while IsInstalled
    // returns false.
    return State().arServiceInstalled != ARServiceInstallStatus::NotSupported;
}

bool PlaygroundSupport::IsInstalled() {
    if constexpr (Config::HuaweiBuild) {
        return State().huaweiInstalled;
    }
    return State().arServiceInstalled == ARServiceInstallStatus::Installed;
}

PlaygroundSupport::ARServiceInstallStatus PlaygroundSupport::InstallStatus() {
    return State().arServiceInstalled;
}

void PlaygroundSupport::CheckARServiceSupport() {
    ARServiceHelper::CheckAvailability(
        *this, [this](ARServiceInstallStatus status) { arServiceInstallCallback(status); });
}

void PlaygroundSupport::RequestARServiceInstall() {
    ARServiceHelper::RequestInstall(
        *this, [](ARServiceInstallStatus status) { State().arServiceInstalled = status; });
}

void PlaygroundSupport::arServiceInstallCallback(ARServiceInstallStatus status) {
    State().arServiceInstalled = status;
    IOnBoarding* onboarding = GetScene().FindObjectOfType<IOnBoarding>();
    if (!onboarding) {
        return;
    }
    // Only NotInstalled leads to the prompt. NotSupported starts the onboarding just as Installed
    // does, so a device that cannot run the service still gets through.
    if (status == ARServiceInstallStatus::NotInstalled) {
        onboarding->ShowARServiceInstallPrompt();
    } else {
        onboarding->StartOnBoarding();
    }
}

} // namespace Korvel
