#pragma once

#include <string>

namespace Korvel {

/// One queued in-app notice: its text and how long it shows.
struct Notification {
    std::string NotificationText;
    /// Seconds.
    float DisplayTime = 2;

    Notification() = default;
    Notification(std::string text, float displayTime)
        : NotificationText(std::move(text)), DisplayTime(displayTime) {}
};

} // namespace Korvel
