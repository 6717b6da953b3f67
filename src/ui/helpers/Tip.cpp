/*
 * Sets a hint's text and keeps its visibility in step with the hint switch. OnStart applies the
 * stored setting once, and the subscription made in OnCreate carries later changes.
 */
#include "ui/helpers/Tip.h"

#include "client/Config.h"
#include "engine/gui/graphics/Label.h"
#include "platform/Preferences.h"
#include "services/localization/Localization.h"
#include "ui/settings/GeneralSettings.h"

namespace Korvel {

void Tip::Describe(korvel::Properties<Tip>& properties) {
    properties.Field("TipText", &Tip::TipText);
    properties.Field("LocalizationKey", &Tip::LocalizationKey);
    properties.Field("AlwaysVisible", &Tip::AlwaysVisible);
}

void Tip::OnCreate() {
    GeneralSettings::TipsToggled().Subscribe(this, [this](bool enabled) { OnTipsToggled(enabled); });
}

void Tip::OnStart() {
    // Only the value 1 counts as on; any other stored number hides the tip.
    if (!AlwaysVisible && korvel::Preferences::GetInt(Config::HintSystemKey, 1) != 1) {
        gameObject().SetActive(false);
    }
    if (TipText) {
        TipText->SetText(Utils::Localization::GetString(LocalizationKey));
    }
}

void Tip::OnTipsToggled(bool enabled) {
    if (!AlwaysVisible) {
        gameObject().SetActive(enabled);
    }
}

} // namespace Korvel
