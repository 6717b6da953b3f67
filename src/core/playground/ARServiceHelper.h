#pragma once

#include "core/playground/PlaygroundSupport.h"
#include "platform/phone/ArService.h"

#include <functional>
#include <optional>

namespace Korvel {

/// The bridge to the platform AR service's availability and install request. Each call runs its
/// own routine on `owner` (which ends with it) and calls back exactly once per completed check
/// with the install status; while the service answers that it is still checking, it asks again
/// every half second.
class ARServiceHelper {
public:
    using ARServiceStatusDelegate = std::function<void(PlaygroundSupport::ARServiceInstallStatus)>;

    /// Seconds between asks while the service is still checking.
    static constexpr double RecheckSeconds = 0.5;

    static void CheckAvailability(korvel::Component& owner, ARServiceStatusDelegate callback);
    /// Asks for the install (the user's own request), then checks again.
    static void RequestInstall(korvel::Component& owner, ARServiceStatusDelegate callback);

    /// The install status of an answer; none while the service is still checking.
    static std::optional<PlaygroundSupport::ARServiceInstallStatus> StatusOf(korvel::ArAvailability answer);
};

} // namespace Korvel
