/*
 * Leads the user through the permission questions with one popup at a time, driven by the states
 * the permission controller raises. A check or a request goes to the controller, and its outcome
 * comes back through OnPermissionState, which opens a question, moves on from camera to location,
 * or shows a refusal. Every view is built by CreateOnBoardingView, which refills the open popup or
 * makes a new one. Since a check can raise its result before it returns, a popup that is finished
 * with must be closed before the next check starts.
 */
#include "ui/onboarding/OnBoarding.h"

#include "base/Log.h"
#include "contracts/MenuLayers.h"
#include "core/TheKorvel.h"
#include "core/playground/PlaygroundSupport.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Application.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/localization/Localization.h"
#include "services/push/PushNotificator.h"

namespace Korvel {
namespace {

std::string Text(std::string_view key) {
    return Utils::Localization::GetString(key);
}

// Gives null both when the path leads nowhere and when the object there has no label, so callers
// simply leave out a text the template has no place for.
korvel::Label* LabelAt(korvel::GameObject& root, std::string_view path) {
    korvel::Transform* found = root.transform().Find(path);
    return found ? found->gameObject().GetComponent<korvel::Label>() : nullptr;
}

} // namespace

void OnBoarding::OnCreate() {
    PermissionController* controller = PermissionController::Instance();
    if (!controller) {
        // The permission service lives on the root, beside the services it starts.
        auto* root = GetScene().FindObjectOfType<TheKorvel>();
        // In a scene without a root the controller goes on this component's own object, so the
        // questions can still be asked.
        controller = (root ? root->gameObject() : gameObject()).AddComponent<PermissionController>();
    }
    permissionController = controller;
    // All types arrive here, also those that other code checks or requests, so a storage or
    // microphone result opens its popup the same way as the camera's.
    controller->GotPermissionState.Subscribe(
        this, [this](PermissionType type, int state) { OnPermissionState(type, state); });
    korvel::Engine::Current().ApplicationPaused.Subscribe(this, [this](bool paused) {
        if (!paused) {
            OnResume();
        }
    });
}

// Coming back from the system's permission dialog is a resume too, so the flag limits the restart
// to the return after an install tap. It is cleared first, and later resumes then do nothing.
void OnBoarding::OnResume() {
    if (onBoardingWaitsForARCoreInstall) {
        onBoardingWaitsForARCoreInstall = false;
        StartOnBoarding();
    }
}

void OnBoarding::StartOnBoarding() {
    if (permissionController) {
        permissionController->CheckPermission(PermissionType::Camera);
    }
}

void OnBoarding::ShowARServiceInstallPrompt() {
    CreateOnBoardingView(
        "ARCore", Text("Permissions.ARCoreInstallBody"), Text("Confirmation.InstallButton"),
        "Graphics/OnBoarding/ARCore",
        [this] {
            // The platform's AR service installs itself from its store page; the onboarding goes
            // on when the app comes back.
            if (auto* support = GetScene().FindObjectOfType<PlaygroundSupport>()) {
                support->RequestARServiceInstall();
            }
            // Arms OnResume: the next return to the app starts the camera check, without asking
            // whether the install succeeded.
            onBoardingWaitsForARCoreInstall = true;
            ClosePopup();
        },
        PermissionPopupType::ARCoreInstall);
}

void OnBoarding::OnPermissionState(PermissionType type, int state) {
    if (state == PermissionController::NotAsked) {
        ShowPopup(type);
        return;
    }
    // After a request the question is still open with its button disabled. It has to go before the
    // steps below, because CreateOnBoardingView would otherwise refill it instead of making a new
    // popup.
    ClosePopup();
    if (state == PermissionController::Granted) {
        // Camera with state 1 leads to the location check, which raises this event again from
        // inside this call: location state 0 opens the location popup, while 1 or 2 ends the
        // chain. A refused location or microphone gets no popup of its own.
        if (type == PermissionType::Camera && permissionController) {
            permissionController->CheckPermission(PermissionType::Location);
        }
    } else if (type == PermissionType::Storage) {
        ShowDenied(PermissionPopupType::StorageDenied);
    } else if (type == PermissionType::Camera) {
        ShowDenied(PermissionPopupType::CameraDenied);
    }
}

void OnBoarding::ShowPopup(PermissionType type) {
    // Runs at the tap, not now, so the controller handle is tested again then. The popup stays
    // open afterwards, until OnPermissionState receives the answer.
    auto request = [this, type] {
        if (permissionController) {
            permissionController->RequestPermission(type);
        }
    };
    switch (type) {
    case PermissionType::Camera:
        CreateOnBoardingView(Text("Permissions.CameraTitle"), Text("Permissions.CameraBody"),
                             Text("Confirmation.OkButton"), "Graphics/OnBoarding/Camera", request,
                             PermissionPopupType::Camera);
        break;
    case PermissionType::Location:
        CreateOnBoardingView(Text("Permissions.LocationTitle"), Text("Permissions.LocationBody"),
                             Text("Confirmation.OkButton"), "Graphics/OnBoarding/Location", request,
                             PermissionPopupType::Location);
        break;
    case PermissionType::Storage:
        CreateOnBoardingView(Text("Permissions.StorageTitle"), Text("Permissions.StorageBody"),
                             Text("Confirmation.OkButton"), "Graphics/OnBoarding/Storage", request,
                             PermissionPopupType::Storage);
        break;
    case PermissionType::Microphone:
        CreateOnBoardingView(
            Text("Permissions.MicrophoneTitle"), Text("Permissions.MicrophoneBody"),
            Text("Confirmation.OkButton"), "Graphics/OnBoarding/Microphone",
            [this, request] {
                // Unlike the camera, location and storage questions, this one closes as soon as
                // the request is sent and does not wait for the answer.
                request();
                ClosePopup();
            },
            PermissionPopupType::Microphone);
        break;
    // CheckPermission reports NotAsked for this type each time, as it has no platform name. No
    // answer will follow a tap either, so the tap sets up push and closes the popup itself.
    case PermissionType::Notification:
        CreateOnBoardingView(
            Text("Settings.NotificationHeader"), Text("Confirmation.OptInNotifications"),
            Text("Confirmation.OkButton"), "Graphics/OnBoarding/Notification",
            [this] {
                if (auto* push = GetScene().FindObjectOfType<Utils::PushNotificator>()) {
                    push->Init();
                }
                AnalyticsEvents::InvokingAppPause(true);
                ClosePopup();
            },
            PermissionPopupType::None);
        break;
    }
}

void OnBoarding::ShowDenied(PermissionPopupType type) {
    if (type == PermissionPopupType::CameraDenied) {
        // The flow cannot go on without the camera, so the popup's one button quits the app; a
        // refused storage permission only closes its popup.
        CreateOnBoardingView(
            Text("Permissions.CameraTitle"), Text("Permissions.CameraDenied"),
            Text("Confirmation.CloseButton"), "Graphics/OnBoarding/CameraDenied",
            [] { korvel::Application::Quit(); }, type);
    } else {
        CreateOnBoardingView(
            Text("Permissions.StorageTitle"), Text("Permissions.StorageDenied"),
            Text("Confirmation.OkButton"), "Graphics/OnBoarding/StorageDenied", [this] { ClosePopup(); },
            type);
    }
}

korvel::GameObject* OnBoarding::OpenPopup() const {
    korvel::GameObject* popup = popUp.Get();
    if (!popup) {
        return nullptr;
    }
    // The handle may still reach a popup that was closed by its own back handling, so the mark
    // decides. A popup without a mark counts as open.
    const auto* mark = popup->GetComponent<PermissionPopup>();
    return mark && !mark->IsOpen() ? nullptr : popup;
}

void OnBoarding::ClosePopup() {
    if (korvel::GameObject* popup = OpenPopup()) {
        if (auto* mark = popup->GetComponent<PermissionPopup>()) {
            // Marked before the destruction, so that OpenPopup no longer takes this object for an
            // open popup even if it can still be reached.
            mark->MarkClosed();
        }
        GetScene().Destroy(popup);
    }
    popUp.Reset();
}

// Fills the open popup or a new one with a question and makes onTap its button's only action.
// Missing labels or a missing picture are passed over; if the template cannot be instantiated, the
// error is logged and no popup opens.
void OnBoarding::CreateOnBoardingView(const std::string& header, const std::string& body,
                                      const std::string& buttonText, const char* spritePath,
                                      std::function<void()> onTap, PermissionPopupType type) {
    korvel::GameObject* popup = OpenPopup();
    const bool reused = popup != nullptr;
    if (!popup) {
        auto made = korvel::Resources::Instantiate(ViewResourcePath);
        if (!made) {
            korvel::Log::Error("The onboarding popup: {}", made.Error());
            return;
        }
        popup = *made;
        popUp = popup;
    }
    auto* mark = popup->GetComponent<PermissionPopup>();
    if (!mark) {
        mark = popup->AddComponent<PermissionPopup>();
    }
    // Set on reuse as well, because PermissionPopup chooses its back-button behaviour by this
    // type.
    mark->Type = type;

    korvel::RectTransform& rect = korvel::RequireRect(*popup);
    if (auto* menu = GetScene().FindObjectOfType<IMenuLayers>()) {
        popup->transform().SetParent(&menu->MenuTransform(), true);
    }
    // Anchors at opposite corners stretch the popup with its parent. These values are relative to
    // the parent, so they are set after the move under the menu.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMax({1, 1});
    rect.SetOffsetMin({0, 0});
    popup->transform().SetLocalScale({1, 1, 1});

    if (korvel::Label* label = LabelAt(*popup, "Content/Body")) {
        label->SetText(body);
    }
    if (korvel::Label* label = LabelAt(*popup, "Content/Header")) {
        label->SetText(header);
    }
    if (korvel::Transform* image = popup->transform().Find("Content/Image")) {
        if (auto* picture = image->gameObject().GetComponent<korvel::UiImage>()) {
            auto sprite = korvel::Resources::Load<korvel::Sprite>(spritePath);
            if (!sprite) {
                korvel::Log::Error("An onboarding picture: {}", sprite.Error());
            }
            // A failed load clears the picture, so a reused popup does not keep the one from its
            // previous question.
            picture->Sprite = sprite ? *sprite : nullptr;
        }
    }
    auto* button = popup->GetComponentInChildren<korvel::Button>();
    if (!button) {
        korvel::Log::Error("{} has no button", ViewResourcePath);
        return;
    }
    if (auto* label = button->gameObject().GetComponentInChildren<korvel::Label>(true)) {
        label->SetText(buttonText);
    }

    // The install prompt is recognised by its fixed, untranslated header, so the text here and in
    // ShowARServiceInstallPrompt must stay equal. A reused popup gets no further skip button,
    // which would otherwise pile up.
    if (header == "ARCore" && !reused) {
        korvel::GameObject* skip = GetScene().Instantiate(button->gameObject(), button->transform().Parent());
        skip->SetName("SkipButton");
        auto& skipRect = korvel::RequireRect(*skip);
        const auto& buttonRect = korvel::RequireRect(button->gameObject());
        // With a button of 300 by 100, the copy sits 80 units lower and measures 300 by 60.
        skipRect.SetAnchoredPosition(buttonRect.AnchoredPosition() - korvel::Vector2{0, 80});
        skipRect.SetSizeWithCurrentAnchors(korvel::RectAxis::Horizontal, buttonRect.Size().x);
        skipRect.SetSizeWithCurrentAnchors(korvel::RectAxis::Vertical, buttonRect.Size().y * 0.6f);
        skip->transform().SetLocalScale({1, 1, 1});
        // The second choice reads as a plain text link under the first.
        if (auto* face = skip->GetComponent<korvel::UiImage>()) {
            face->Color = {1, 1, 1, 0};
        }
        if (auto* label = skip->GetComponentInChildren<korvel::Label>(true)) {
            label->SetText(Text("Confirmation.SkipButton"));
            // The f suffix forces a float division, about 0.49 for a mid grey; in integers 125 /
            // 255 would be 0, which is black.
            label->Color = {125 / 255.0f, 125 / 255.0f, 125 / 255.0f, 1};
        }
        skip->GetComponent<korvel::Button>()->OnClick.Subscribe(skip, [this] {
            // The order matters: if the check ran first, the camera question would be put into
            // this popup and then be closed with it.
            ClosePopup();
            StartOnBoarding();
        });
    }

    // A reused popup answers only its new question.
    button->OnClick.Clear();
    // The previous tap disabled the button, so a reused popup has to enable it again.
    button->SetInteractable(true);
    button->OnClick.Subscribe(button, [button, onTap = std::move(onTap)] {
        // Disabled before the action runs, so a second tap cannot send another request while the
        // first awaits its answer.
        button->SetInteractable(false);
        onTap();
    });
}

} // namespace Korvel
