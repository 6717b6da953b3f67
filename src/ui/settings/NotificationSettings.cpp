/*
 * Connects the push notification consent to a toggle on the settings page. The stored consent
 * value sets the toggle and its check mark at start, and later changes by the user go the other
 * way, through the toggle's event to the scene's push service. This code reads the stored value
 * but does not write it.
 */
#include "ui/settings/NotificationSettings.h"

#include "client/Config.h"
#include "engine/gui/controls/Toggle.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/Preferences.h"
#include "services/localization/Localization.h"
#include "services/push/PushNotificator.h"
#include "ui/settings/SettingsText.h"

namespace Korvel {
namespace {

/// The stored consent of a user who opted out.
constexpr int OptedOut = 2;

} // namespace

void NotificationSettings::Describe(korvel::Properties<NotificationSettings>& properties) {
    properties.Field("Toggle", &NotificationSettings::Toggle);
    properties.Field("ToggleText", &NotificationSettings::ToggleText);
    properties.Field("HeaderText", &NotificationSettings::HeaderText);
    properties.Field("BodyText", &NotificationSettings::BodyText);
    properties.Field("ToggleCheck", &NotificationSettings::ToggleCheck);
}

void NotificationSettings::OnStart() {
    // The whole section object goes, and the early return leaves no text set and no toggle
    // subscribed.
    if (Config::HuaweiBuild) {
        GetScene().Destroy(&gameObject());
        return;
    }
    if (HeaderText) {
        HeaderText->SetText(Utils::Localization::GetString("Settings.NotificationHeader"));
    }
    if (BodyText) {
        BodyText->SetText(Utils::Localization::GetString("Settings.NotificationInfo"));
        StartTask(RefreshLayout(BodyText->gameObject()));
    }
    if (ToggleText) {
        ToggleText->SetText(Utils::Localization::GetString("Settings.NotificationToggle"));
    }
    // A consent never asked for shows as on.
    const bool on = korvel::Preferences::GetInt(Config::NotificationConsentKey, 0) != OptedOut;
    if (korvel::Toggle* toggle = Toggle.Get()) {
        // Showing the stored state must not count as a choice by the user, so it is set without an
        // event and before the subscription. A stored 2 gives off; 0, 1 or no value gives on.
        toggle->SetIsOnWithoutNotify(on);
        toggle->OnValueChanged.Subscribe(this, [this](bool value) { OnToggled(value); });
    }
    if (ToggleCheck) {
        ToggleCheck->SetActive(on);
    }
}

void NotificationSettings::OnEnable() {
    if (Toggle) {
        Toggle->SetInteractable(true);
    }
}

// Without a push service in the scene, just the check mark follows the toggle.
void NotificationSettings::OnToggled(bool on) {
    if (auto* push = GetScene().FindObjectOfType<Utils::PushNotificator>()) {
        if (on) {
            push->OptIn();
        } else {
            push->OptOut();
        }
    }
    if (ToggleCheck) {
        ToggleCheck->SetActive(on);
    }
}

} // namespace Korvel
