#pragma once

#include <string>

namespace Korvel {

/// Shows short notices (toasts) to the user. The menu's popup controller implements it; services
/// find it in the scene by this type and, without one, only log.
class INotificationPopups {
public:
    virtual ~INotificationPopups() = default;
    /// Queues `text` for `displayTime` seconds, without a button.
    virtual void CreateNotificationPopup(const std::string& text, float displayTime) = 0;
};

} // namespace Korvel
