#pragma once

#include "contracts/Notification.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

#include <string>
#include <vector>

namespace Korvel {

/// The toast: shows queued messages one at a time, the most recently queued first, each for its
/// display time; a tap on it skips to the next. It closes itself when none is left. Created and
/// held by PopupController.
class NotificationPopup final : public korvel::Component {
public:
    /// Queues a message; shows it at once when nothing is on screen.
    void ShowNotification(const std::string& text, float displayTime);
    /// Shows the most recently queued message, or closes the toast when none is queued.
    void ShowNextNotification();

    const std::vector<Notification>& Queue() const { return notifications; }
    bool IsDisplaying() const { return displayingNotification; }

protected:
    void OnStart() override;

private:
    korvel::Task Display(Notification notification);

    std::vector<Notification> notifications;
    bool displayingNotification = false;
};

} // namespace Korvel
