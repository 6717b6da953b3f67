/*
 * Runs the privacy section: its texts, a button that opens the privacy policy and a button that
 * resets the analytics identifier. Both buttons report through the shared UIButton click event,
 * and OnClicked chooses by the sender's action. A reset passes through a confirmation popup, whose
 * answer comes back through the same event. After a reset the button is disabled until the section
 * is enabled again.
 */
#include "ui/settings/PrivacySettings.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "platform/phone/Application.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/localization/Localization.h"
#include "ui/settings/SettingsText.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/PopupController.h"

namespace Korvel {

std::string PrivacyPolicyAddress() {
    const std::string& site = Config::Current().DashboardURL;
    const std::size_t scheme = site.find("://");
    if (site.empty() || scheme == std::string::npos) {
        return "";
    }
    // Starting after "://" skips the two slashes of the scheme. If no further slash exists, find
    // gives npos and substr keeps the whole address.
    const std::size_t path = site.find('/', scheme + 3);
    return site.substr(0, path) + "/privacy-policy";
}

void PrivacySettings::Describe(korvel::Properties<PrivacySettings>& properties) {
    properties.Field("ResetIdButton", &PrivacySettings::ResetIdButton);
    properties.Field("PrivacyPolicyButton", &PrivacySettings::PrivacyPolicyButton);
    properties.Field("IdResetInfo", &PrivacySettings::IdResetInfo);
    properties.Field("HeaderText", &PrivacySettings::HeaderText);
    properties.Field("PrivacyInfoText", &PrivacySettings::PrivacyInfoText);
}

void PrivacySettings::OnStart() {
    if (HeaderText) {
        HeaderText->SetText(Utils::Localization::GetString("Settings.PrivacyHeader"));
    }
    if (PrivacyInfoText) {
        PrivacyInfoText->SetText(Utils::Localization::GetString("Settings.PrivacyInfo"));
        StartTask(RefreshLayout(PrivacyInfoText->gameObject()));
    }
    // Sets up one button: localizes its label, which may be on an inactive child, and gives it a
    // click action. A button that already has a UIButton keeps that component and its action, so
    // the action given here is then not used.
    const auto wire = [](korvel::Button* button, const char* key, UIButton::ActionType action) {
        if (!button) {
            return;
        }
        if (auto* label = button->gameObject().GetComponentInChildren<korvel::Label>(true)) {
            label->SetText(Utils::Localization::GetString(key));
        }
        if (!button->GetComponent<UIButton>()) {
            button->gameObject().AddComponent<UIButton>()->Action = action;
        }
    };
    wire(ResetIdButton.Get(), "Settings.ResetIDButton", UIButton::ActionType::ResetAnalyticsID);
    wire(PrivacyPolicyButton.Get(), "Settings.PrivacyPolicyButton", UIButton::ActionType::OpenPrivacyPolicy);
    UIButton::Clicked().Subscribe(
        this, [this](UIButton& sender, const ClickArgs& args) { OnClicked(sender, args); });
}

// Undoes the lock that a confirmed reset puts on the button, which allows one reset per showing.
void PrivacySettings::OnEnable() {
    if (ResetIdButton) {
        ResetIdButton->SetInteractable(true);
    }
}

void PrivacySettings::OnClicked(UIButton& sender, const ClickArgs& args) {
    switch (sender.Action) {
    case UIButton::ActionType::OpenPrivacyPolicy:
        if (const std::string address = PrivacyPolicyAddress(); !address.empty()) {
            korvel::Application::OpenUrl(address);
        } else {
            korvel::Log::Warning("No privacy policy address is configured");
        }
        break;
    case UIButton::ActionType::ResetAnalyticsID: {
        auto icon = korvel::Resources::Load<korvel::Sprite>(Config::DeleteIconResourcePath);
        ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(
            icon ? *icon : nullptr, Utils::Localization::GetString("Confirmation.ResetUserID"),
            Utils::Localization::GetString("Confirmation.ResetButton"),
            Utils::Localization::GetString("Confirmation.CancelButton"));
        if (popup) {
            // Nothing is reset yet. The type marks this popup so that its answer can be told from
            // those of other sections' popups.
            popup->Type = ConfirmationPopup::ConfirmationType::ResetAnalyticsID;
        }
        break;
    }
    case UIButton::ActionType::PopupInteraction: {
        // Both types are checked first because std::any_cast throws on a mismatch.
        if (args.size() != 2 || args[0].type() != typeid(ConfirmationPopup*) ||
            args[1].type() != typeid(ConfirmationPopup::Interaction)) {
            korvel::Log::Error("UIButton click with invalid args");
            return;
        }
        const auto* popup = std::any_cast<ConfirmationPopup*>(args[0]);
        // All three conditions are needed: popups of other sections arrive here too, and so do
        // answers other than Ok.
        if (popup && popup->Type == ConfirmationPopup::ConfirmationType::ResetAnalyticsID &&
            std::any_cast<ConfirmationPopup::Interaction>(args[1]) == ConfirmationPopup::Interaction::Ok) {
            AnalyticsEvents::ResetAnalyticsUUID();
            if (ResetIdButton) {
                ResetIdButton->SetInteractable(false);
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace Korvel
