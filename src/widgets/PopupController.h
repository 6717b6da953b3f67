#pragma once

#include "contracts/NotificationPopups.h"
#include "engine/scene/Component.h"
#include "widgets/UIButton.h"

#include <functional>
#include <memory>
#include <string>

namespace korvel {
class Sprite;
}

namespace Korvel {

class ConfirmationPopup;
class NotificationPopup;

/// The one confirmation popup and the one toast that may be open. The operations are static; the
/// component (on the menu) only lets services below the menu find the toasts through
/// INotificationPopups. A popup is forgotten as soon as it closes, so "open" means held and alive.
class PopupController final : public korvel::Component, public INotificationPopups {
public:
    /// Queues a toast message. The first message of a toast creates it, under the menu's "Parent"
    /// object; only then does `buttonAction` (with a non-empty `buttonText`) set up its action
    /// button, which `buttonLambda` (may be empty) also answers. Later messages keep that button.
    static void CreateNotificationPopup(const std::string& text, float displayTime,
                                        const std::string& buttonText, UIButton::ActionType buttonAction,
                                        std::function<void()> buttonLambda);
    /// Cancels an open confirmation (its Cancel answer is broadcast) and opens a new one over the
    /// whole menu; the caller sets its Type. Null (and a log line) when the template is broken.
    static ConfirmationPopup* CreateConfirmationPopup(std::shared_ptr<korvel::Sprite> graphic,
                                                      const std::string& body, const std::string& ok,
                                                      const std::string& cancel);
    /// Cancels the open confirmation (true), else moves the open toast on (true), else false.
    static bool ClosePopupIfExists();
    static void RemoveCurrentConfirmationPopup();
    /// Destroys the toast with its queue.
    static void RemoveCurrentNotificationPopup();

    /// The open popups, or null.
    static ConfirmationPopup* CurrentConfirmationPopup();
    static NotificationPopup* CurrentNotificationPopup();
    /// Called by a toast as it closes.
    static void ForgetNotificationPopup(const NotificationPopup& popup);

    void CreateNotificationPopup(const std::string& text, float displayTime) override;
};

} // namespace Korvel
