/*
 * Runs a toast as a chain: each displayed message waits out its time in a coroutine, then asks for
 * the next one. ShowNotification starts the chain when idle and otherwise only adds to the queue.
 * An empty queue ends the chain by destroying the object.
 */
#include "widgets/NotificationPopup.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/Scene.h"
#include "widgets/PopupController.h"

namespace Korvel {

void NotificationPopup::OnStart() {
    if (auto* button = GetComponent<korvel::Button>()) {
        button->OnClick.Subscribe(this, [this] { ShowNextNotification(); });
    }
}

void NotificationPopup::ShowNotification(const std::string& text, float displayTime) {
    notifications.emplace_back(text, displayTime);
    if (!displayingNotification) {
        ShowNextNotification();
    }
}

void NotificationPopup::ShowNextNotification() {
    if (notifications.empty()) {
        // Forgotten before it is destroyed, so a message arriving from now on gets a new toast
        // instead of joining this closing one.
        PopupController::ForgetNotificationPopup(*this);
        GetScene().Destroy(&gameObject());
        return;
    }
    // Taken from the back: with A on screen and B then C queued, C comes next and B last.
    Notification next = std::move(notifications.back());
    notifications.pop_back();
    StartTask(Display(std::move(next)));
}

korvel::Task NotificationPopup::Display(Notification notification) {
    displayingNotification = true;
    if (auto* image = gameObject().GetComponentInChildren<korvel::UiImage>(true)) {
        image->SetEnabled(true);
    }
    if (auto* label = gameObject().GetComponentInChildren<korvel::Label>(true)) {
        label->SetEnabled(true);
        label->SetText(notification.NotificationText);
    }
    co_await korvel::WaitSeconds(notification.DisplayTime);
    displayingNotification = false;
    ShowNextNotification();
}

} // namespace Korvel
