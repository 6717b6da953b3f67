/*
 * Fills the general settings labels and keeps the hint switch, its check mark and the stored
 * preference in step. A change of the toggle goes through OnHintToggled, which stores it, updates
 * the mark and then tells the subscribers of TipsToggled. That event lives in static storage, so
 * other code can subscribe without an instance of this section.
 */
#include "ui/settings/GeneralSettings.h"

#include "base/Statics.h"
#include "client/Config.h"
#include "engine/gui/controls/Toggle.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/GameObject.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "services/localization/Localization.h"

namespace Korvel {
namespace {
struct TipsSwitch {
    korvel::Event<bool> toggled;
};
} // namespace

void GeneralSettings::Describe(korvel::Properties<GeneralSettings>& properties) {
    properties.Field("VersionText", &GeneralSettings::VersionText);
    properties.Field("HeaderText", &GeneralSettings::HeaderText);
    properties.Field("HintToggle", &GeneralSettings::HintToggle);
    properties.Field("HintText", &GeneralSettings::HintText);
    properties.Field("ToggleCheck", &GeneralSettings::ToggleCheck);
}

korvel::Event<bool>& GeneralSettings::TipsToggled() {
    return korvel::Static<TipsSwitch>().toggled;
}

void GeneralSettings::OnStart() {
    if (HeaderText) {
        HeaderText->SetText(Utils::Localization::GetString("Settings.GeneralHeader"));
    }
    if (HintText) {
        HintText->SetText(Utils::Localization::GetString("Settings.HintToggleText"));
    }
    if (VersionText) {
        VersionText->SetText(korvel::Application::Version());
    }
    // With nothing stored the hints count as on; a stored value other than 1 counts as off.
    const bool enabled = korvel::Preferences::GetInt(Config::HintSystemKey, 1) == 1;
    if (korvel::Toggle* toggle = HintToggle.Get()) {
        // Attached first: a stored state that differs from the template's runs it once.
        toggle->OnValueChanged.Subscribe(this, [this](bool on) { OnHintToggled(on); });
        toggle->SetIsOn(enabled);
    }
    // Set here too, since OnHintToggled does not run when the toggle already has the stored state.
    if (ToggleCheck) {
        ToggleCheck->SetActive(enabled);
    }
}

void GeneralSettings::OnHintToggled(bool enabled) {
    korvel::Preferences::SetInt(Config::HintSystemKey, enabled ? 1 : 0);
    if (ToggleCheck) {
        ToggleCheck->SetActive(enabled);
    }
    // Raised last, so a subscriber that reads the preference gets the new value.
    TipsToggled().Raise(enabled);
}

} // namespace Korvel
