/*
 * Creates popups from templates, places them under the menu and remembers the open one of each
 * kind in a shared state. Toast messages go to the remembered toast, which is created when there
 * is none. A new confirmation first cancels the one before it, so the broadcast of the old answer
 * runs before the new popup exists. Every removal path clears the remembered handle before or
 * together with destroying the object, and the Current functions read those handles.
 */
#include "widgets/PopupController.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "client/Config.h"
#include "contracts/MenuLayers.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/NotificationPopup.h"

namespace Korvel {
namespace {

// Handles rather than plain pointers, since the popups belong to the scene and can be destroyed
// there.
struct PopupState {
    korvel::Handle<NotificationPopup> notificationPopup;
    korvel::Handle<ConfirmationPopup> confirmationPopup;
};

PopupState& State() {
    return korvel::Static<PopupState>();
}

// Looked up on each call and may be null, so callers have to cope without a menu.
IMenuLayers* Menu() {
    return korvel::Scene::Current().FindObjectOfType<IMenuLayers>();
}

// Builds a toast but neither records it nor gives it a message; CreateNotificationPopup does both.
NotificationPopup* CreateToast(const std::string& buttonText, UIButton::ActionType buttonAction,
                               std::function<void()> buttonLambda) {
    auto made = korvel::Resources::Instantiate(Config::NotificationPopupResourcePath);
    if (!made) {
        korvel::Log::Error("The notification popup: {}", made.Error());
        return nullptr;
    }
    korvel::GameObject& toast = **made;
    auto* popup = toast.GetComponent<NotificationPopup>();
    if (!popup) {
        // A template without the component still works, because it is added here.
        popup = toast.AddComponent<NotificationPopup>();
    }
    korvel::RectTransform& rect = korvel::RequireRect(toast);
    // Read before the toast is moved and resized, so that the template's height survives while the
    // width is replaced below.
    const float ownHeight = rect.SizeDelta().y;
    IMenuLayers* menu = Menu();
    if (menu && menu->ScannerTransform()) {
        toast.transform().SetParent(menu->ScannerTransform(), true);
    }
    rect.SetAnchoredPosition({0, -10});
    if (menu) {
        // When the menu has a "Parent" object, it takes over from the scanner as the final parent.
        // Without one, the toast stays under the scanner's transform.
        if (korvel::Transform* parent = menu->MenuTransform().Find("Parent")) {
            toast.transform().SetParent(parent, true);
        }
    }
    // Set after the last change of parent, so that no scale carried over from the move remains.
    toast.transform().SetLocalScale({1, 1, 1});
    rect.SetSizeDelta({-20, ownHeight});

    // Both an action and a text are required; with either missing, the template's button is left
    // untouched.
    if (buttonAction != UIButton::ActionType::None && !buttonText.empty()) {
        if (auto* button = toast.GetComponentInChildren<UIButton>(true)) {
            button->gameObject().SetActive(true);
            button->Action = buttonAction;
            if (auto* label = button->gameObject().GetComponentInChildren<korvel::Label>(true)) {
                label->SetText(buttonText);
            }
            if (buttonLambda) {
                if (auto* tap = button->GetComponent<korvel::Button>()) {
                    // The lambda is an extra subscriber next to the button's own Action,
                    // registered under the UIButton as its key.
                    tap->OnClick.Subscribe(button, std::move(buttonLambda));
                }
            }
        }
    }
    return popup;
}

} // namespace

void PopupController::CreateNotificationPopup(const std::string& text, float displayTime,
                                              const std::string& buttonText,
                                              UIButton::ActionType buttonAction,
                                              std::function<void()> buttonLambda) {
    NotificationPopup* popup = CurrentNotificationPopup();
    if (!popup) {
        popup = CreateToast(buttonText, buttonAction, std::move(buttonLambda));
        if (!popup) {
            korvel::Log::Info("Notification not shown: {}", text);
            return;
        }
        // Recorded before the message is shown, so that the toast can be found, and forgotten
        // again, from its first message on.
        State().notificationPopup = popup;
    }
    popup->ShowNotification(text, displayTime);
}

void PopupController::CreateNotificationPopup(const std::string& text, float displayTime) {
    CreateNotificationPopup(text, displayTime, "", UIButton::ActionType::None, nullptr);
}

ConfirmationPopup* PopupController::CreateConfirmationPopup(std::shared_ptr<korvel::Sprite> graphic,
                                                            const std::string& body, const std::string& ok,
                                                            const std::string& cancel) {
    if (ConfirmationPopup* open = CurrentConfirmationPopup()) {
        // Listeners run during this call and may remove the popup themselves, which is why the
        // current popup is read again afterwards.
        open->ForceCancel();
        // The menu removes a popup on every answer; without one, it goes here, so that only one
        // question is ever open.
        if (CurrentConfirmationPopup() == open) {
            RemoveCurrentConfirmationPopup();
        }
    }
    auto made = korvel::Resources::Instantiate(Config::ConfirmationPopupResourcePath);
    if (!made) {
        korvel::Log::Error("The confirmation popup: {}", made.Error());
        return nullptr;
    }
    korvel::GameObject& object = **made;
    auto* popup = object.GetComponent<ConfirmationPopup>();
    if (!popup) {
        korvel::Log::Error("The confirmation popup {} has no ConfirmationPopup",
                           Config::ConfirmationPopupResourcePath);
        // The instance already exists in the scene, so it is destroyed here rather than left
        // behind without an owner.
        korvel::Scene::Current().DestroyImmediate(&object);
        return nullptr;
    }
    popup->Init(std::move(graphic), body, ok, cancel);
    korvel::RectTransform& rect = korvel::RequireRect(object);
    if (IMenuLayers* menu = Menu()) {
        object.transform().SetParent(&menu->MenuTransform(), true);
    } else {
        // Only the placement under the menu is skipped: the popup is still recorded and returned.
        korvel::Log::Warning("A confirmation popup without a menu is not shown: {}", body);
    }
    object.transform().SetLocalScale({1, 1, 1});
    object.transform().SetLocalPosition({0, 0, 0});
    // Anchors at opposite corners with no size difference make the popup as large as its parent.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    State().confirmationPopup = popup;
    return popup;
}

// A confirmation takes precedence, and one call handles a single popup: with both open, the toast
// is reached by the second call.
bool PopupController::ClosePopupIfExists() {
    if (ConfirmationPopup* open = CurrentConfirmationPopup()) {
        open->ForceCancel();
        if (CurrentConfirmationPopup() == open) {
            RemoveCurrentConfirmationPopup();
        }
        return true;
    }
    if (NotificationPopup* toast = CurrentNotificationPopup()) {
        // With messages still queued this shows the next one; with none left it closes the toast.
        toast->ShowNextNotification();
        return true;
    }
    return false;
}

void PopupController::RemoveCurrentConfirmationPopup() {
    if (ConfirmationPopup* open = CurrentConfirmationPopup()) {
        // Reset first, so that code running during the destruction no longer finds this popup as
        // the open one. The local pointer still reaches the object.
        State().confirmationPopup.Reset();
        open->GetScene().Destroy(&open->gameObject());
    }
}

void PopupController::RemoveCurrentNotificationPopup() {
    if (NotificationPopup* toast = CurrentNotificationPopup()) {
        State().notificationPopup.Reset();
        toast->GetScene().Destroy(&toast->gameObject());
    }
}

ConfirmationPopup* PopupController::CurrentConfirmationPopup() {
    return State().confirmationPopup.Get();
}

NotificationPopup* PopupController::CurrentNotificationPopup() {
    return State().notificationPopup.Get();
}

// Compares identities, so a toast that closes late cannot clear the handle of a newer one.
void PopupController::ForgetNotificationPopup(const NotificationPopup& popup) {
    if (State().notificationPopup.Get() == &popup) {
        State().notificationPopup.Reset();
    }
}

} // namespace Korvel
