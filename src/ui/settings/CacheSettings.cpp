/*
 * Ties the cache settings controls to LocalStorage and the stored preference. Moving the slider
 * applies a limit at once, while letting go writes the last accepted value to the preferences.
 * Clearing takes two passes through OnClicked: the first click opens a confirmation popup, and the
 * popup's answer arrives as another button click that does the clearing. RefreshTexts rereads the
 * sizes at start, on later enabling and after a clear.
 */
#include "ui/settings/CacheSettings.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "platform/Preferences.h"
#include "services/localization/Localization.h"
#include "services/storage/LocalStorage.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/PopupController.h"

namespace Korvel {
namespace {

std::string Text(std::string_view key) {
    return Utils::Localization::GetString(key);
}

} // namespace

void CacheSettings::Describe(korvel::Properties<CacheSettings>& properties) {
    properties.Field("ClearButton", &CacheSettings::ClearButton);
    properties.Field("CacheSlider", &CacheSettings::CacheSlider);
    properties.Field("CacheUsageText", &CacheSettings::CacheUsageText);
    properties.Field("CacheLimitText", &CacheSettings::CacheLimitText);
    properties.Field("HeaderText", &CacheSettings::HeaderText);
}

void CacheSettings::OnStart() {
    started = true;
    if (HeaderText) {
        HeaderText->SetText(Text("Settings.CacheHeader"));
    }
    // Without a UIButton on the object, its clicks would not reach OnClicked with the ClearCache
    // action. An existing one is kept with the action it has.
    if (ClearButton && !ClearButton->GetComponent<UIButton>()) {
        ClearButton->gameObject().AddComponent<UIButton>()->Action = UIButton::ActionType::ClearCache;
    }
    if (korvel::Slider* slider = CacheSlider.Get()) {
        // The slider starts where the stored limit is.
        limitValue = korvel::Preferences::GetFloat(Config::CacheLimitPlayerPref, limitValue);
        // Placing the slider at the stored value is no user change, so OnSliderMoved does not run
        // for it.
        slider->SetValueWithoutNotify(limitValue);
        slider->OnValueChanged.Subscribe(this, [this](float value) { OnSliderMoved(value); });
        auto* released = slider->gameObject().AddComponent<CacheLimitSlider>();
        // Dragging can report many values; the preference is written once, with the limitValue
        // that the last accepted one left.
        released->SliderReleased.Subscribe(
            this, [this] { korvel::Preferences::SetFloat(Config::CacheLimitPlayerPref, limitValue); });
    }
    UIButton::Clicked().Subscribe(
        this, [this](UIButton& sender, const ClickArgs& args) { OnClicked(sender, args); });
    RefreshTexts();
}

void CacheSettings::OnEnable() {
    // Enabling can come before OnStart, which draws the texts itself; this covers the section
    // being shown again.
    if (started) {
        RefreshTexts();
    }
}

void CacheSettings::RefreshTexts() {
    const std::int64_t size = LocalStorage::GetCacheSize();
    if (ClearButton) {
        // An empty cache leaves nothing to clear, so the button is hidden.
        ClearButton->gameObject().SetActive(size > 0);
    }
    if (CacheUsageText) {
        CacheUsageText->SetText(Text("Settings.SpaceUsed") + " " + LocalStorage::ByteLengthToString(size));
    }
    if (CacheLimitText) {
        CacheLimitText->SetText(Text("Settings.CacheLimit") + " " +
                                LocalStorage::ByteLengthToString(LocalStorage::MaxCacheBytes()));
    }
}

// Dragging from 0.3 straight to 0 leaves limitValue at 0.3, and the release stores 0.3. The
// negated test turns away NaN as well.
void CacheSettings::OnSliderMoved(float value) {
    // At 0 the limit in force stays; the last value above it is the one stored at release.
    if (!(value > 0)) {
        return;
    }
    limitValue = value;
    // Set before the label is written, as its text is read back from MaxCacheBytes.
    LocalStorage::SetCacheLimit(value);
    if (CacheLimitText) {
        CacheLimitText->SetText(Text("Settings.CacheLimit") + " " +
                                LocalStorage::ByteLengthToString(LocalStorage::MaxCacheBytes()));
    }
}

void CacheSettings::OnClicked(UIButton& sender, const ClickArgs& args) {
    if (sender.Action == UIButton::ActionType::ClearCache) {
        auto icon = korvel::Resources::Load<korvel::Sprite>(Config::DeleteIconResourcePath);
        ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(
            icon ? *icon : nullptr, Text("Confirmation.ClearCache"), Text("Confirmation.ClearButton"),
            Text("Confirmation.CancelButton"));
        if (popup) {
            // This mark is how the later PopupInteraction click is matched to clearing the cache
            // rather than to another confirmation.
            popup->Type = ConfirmationPopup::ConfirmationType::ClearCache;
        }
        return;
    }
    if (sender.Action != UIButton::ActionType::PopupInteraction) {
        return;
    }
    // The size is checked first so that both elements exist, and the exact types next, because
    // std::any_cast throws on a mismatch.
    if (args.size() != 2 || args[0].type() != typeid(ConfirmationPopup*) ||
        args[1].type() != typeid(ConfirmationPopup::Interaction)) {
        korvel::Log::Error("UIButton click with invalid args");
        return;
    }
    const auto* popup = std::any_cast<ConfirmationPopup*>(args[0]);
    if (popup && popup->Type == ConfirmationPopup::ConfirmationType::ClearCache &&
        std::any_cast<ConfirmationPopup::Interaction>(args[1]) == ConfirmationPopup::Interaction::Ok) {
        LocalStorage::ClearCache();
        RefreshTexts();
    }
}

} // namespace Korvel
