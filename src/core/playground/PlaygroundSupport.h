#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"

namespace Korvel {

/// Whether the platform AR service can run here and is installed, as the last availability check
/// answered (per engine). Start-up puts the one instance on its own object "PlaygroundSupport" and
/// starts the check when onboarding begins; the answer starts the onboarding's permission flow, or
/// first offers to install a missing service.
class PlaygroundSupport final : public korvel::Component {
public:
    KORVEL_MEMBER_ENUM(ARServiceInstallStatus, NotSupported = 0, Installed = 1, NotInstalled = 2)

    /// The device can run the service, installed or not (read by lighting, the playground switch
    /// and the AR-support restriction).
    static bool IsSupported();
    /// The service is installed: content may open in the playground.
    static bool IsInstalled();
    static ARServiceInstallStatus InstallStatus();

    /// Asks the service whether it is available; the answer is stored and hands over to onboarding.
    void CheckARServiceSupport();
    /// Asks the service to install itself at the user's request, then stores the re-checked answer.
    void RequestARServiceInstall();

private:
    void arServiceInstallCallback(ARServiceInstallStatus status);
};

} // namespace Korvel
