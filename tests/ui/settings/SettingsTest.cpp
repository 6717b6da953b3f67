/*
 * Tests the sections of the settings page against the preferences and the local storage behind
 * them. Each test first puts a known value or file in place and then opens the page, since the
 * controls take their starting state from what is stored. It then works a control, either directly
 * or by tapping its text, and compares what is shown with what is stored. Where a change must not
 * be stored yet, or at all, that is checked too.
 */
#include "client/Config.h"
#include "client/models/Trigger.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/controls/Toggle.h"
#include "engine/gui/events/PointerEventData.h"
#include "engine/gui/graphics/Label.h"
#include "platform/Preferences.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/storage/LocalStorage.h"
#include "ui/MenuFixture.h"
#include "ui/helpers/Tip.h"
#include "ui/settings/CacheSettings.h"
#include "ui/settings/GeneralSettings.h"
#include "ui/settings/NotificationSettings.h"
#include "ui/settings/OfflineAssetsSettings.h"
#include "ui/settings/PrivacySettings.h"
#include "widgets/PopupController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Korvel::testing {
namespace {

class SettingsTest : public MenuTest {
public:
    template <class T>
    T& Section() {
        return *scene.FindObjectOfType<T>(true);
    }
    void OpenSettings() {
        menu->ChangeView(ViewType::Settings);
        Step(2);
    }
};

TEST_F(SettingsTest, TheHintSwitchStartsOnAndHidesEveryHintWhenTurnedOff) {
    // Without this, a value left in the preferences would decide the starting state and the
    // default would go untested.
    korvel::Preferences::DeleteKey(Config::HintSystemKey);
    // The hint is made before the switch is touched and gets a frame of its own, so that it is
    // there to be hidden.
    auto* tip = scene.CreateObject("Hint", &menu->transform())->AddComponent<Tip>();
    Step();
    OpenSettings();
    GeneralSettings& general = Section<GeneralSettings>();
    ASSERT_TRUE(general.HintToggle);
    EXPECT_TRUE(general.HintToggle->IsOn()) << "on when nothing is stored";
    EXPECT_TRUE(general.ToggleCheck->ActiveSelf());
    EXPECT_FALSE(general.VersionText->GetText().empty());

    general.HintToggle->SetIsOn(false);
    EXPECT_FALSE(tip->gameObject().ActiveSelf()) << "hidden at once";
    EXPECT_FALSE(general.ToggleCheck->ActiveSelf());
    // The fallback is 1, so reading 0 proves that the value was written and is not merely missing.
    EXPECT_EQ(korvel::Preferences::GetInt(Config::HintSystemKey, 1), 0);
    general.HintToggle->SetIsOn(true);
    EXPECT_TRUE(tip->gameObject().ActiveSelf()) << "a hidden hint follows the switch too";
}

// Only a stored 2 shows the switch off. -1 stands for no stored value at all, which is why that
// case deletes the key instead of writing it.
TEST_F(SettingsTest, TheConsentShowsOnUnlessTheUserOptedOut) {
    for (const auto& [stored, shownOn] : {std::pair{-1, true}, {0, true}, {1, true}, {2, false}}) {
        if (stored < 0) {
            korvel::Preferences::DeleteKey(Config::NotificationConsentKey);
        } else {
            korvel::Preferences::SetInt(Config::NotificationConsentKey, stored);
        }
        // A page of its own, whose sections set themselves up at their first frame.
        auto page = korvel::Resources::Instantiate("UIPrefabs/Settings/SettingsView", &menu->transform());
        ASSERT_TRUE(page) << page.Error();
        Step(2);
        // Searched for under this page and not in the whole scene, where the menu's own settings
        // page could be found instead.
        auto* section = (*page)->GetComponentInChildren<NotificationSettings>(true);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->Toggle->IsOn(), shownOn) << "stored " << stored;
        EXPECT_EQ(section->ToggleCheck->ActiveSelf(), shownOn);
        // With -1 as the fallback a missing key reads as -1, so one comparison serves all four
        // cases, the one without a value included.
        EXPECT_EQ(korvel::Preferences::GetInt(Config::NotificationConsentKey, -1), stored)
            << "showing it stores nothing";
        // Removed at once, so pages do not pile up from one case to the next.
        scene.DestroyImmediate(*page);
    }
}

// The button is switched off by a completed reset and not by a cancelled one. Showing the page
// again switches it back on.
TEST_F(SettingsTest, OneIdentifierResetPerShowingOfThePage) {
    OpenSettings();
    PrivacySettings& privacy = Section<PrivacySettings>();
    // A copy taken before the first tap: it has to equal the identifier after cancelling and
    // differ from it after the reset.
    const std::string before = AnalyticsEvents::GetAnalyticsUUID();
    ASSERT_TRUE(TapControl("Reset identifier"));
    ASSERT_NE(PopupController::CurrentConfirmationPopup(), nullptr);
    ASSERT_TRUE(TapControl("Cancel"));
    Step();
    EXPECT_TRUE(privacy.ResetIdButton->Interactable()) << "cancelling keeps it";
    EXPECT_EQ(AnalyticsEvents::GetAnalyticsUUID(), before);

    ASSERT_TRUE(TapControl("Reset identifier"));
    ASSERT_TRUE(TapControl("Reset"));
    Step();
    EXPECT_NE(AnalyticsEvents::GetAnalyticsUUID(), before);
    EXPECT_FALSE(privacy.ResetIdButton->Interactable());
    EXPECT_EQ(PopupController::CurrentConfirmationPopup(), nullptr) << "the menu closed it";

    Back();
    OpenSettings();
    // The reference from the first showing still serves, because the same section is shown again
    // and not built anew.
    EXPECT_TRUE(privacy.ResetIdButton->Interactable()) << "shown again";
}

TEST_F(SettingsTest, TheCacheLimitFollowsTheSliderAndIsStoredWhenLetGo) {
    korvel::TemporaryFolder data;
    korvel::Application::State().persistentDataPath = data.path;
    // Stored before the page is opened, because the slider takes its start from it.
    korvel::Preferences::SetFloat(Config::CacheLimitPlayerPref, 0.25f);
    OpenSettings();
    CacheSettings& cache = Section<CacheSettings>();
    EXPECT_FLOAT_EQ(cache.CacheSlider->Value(), 0.25f) << "the slider starts at the stored limit";
    EXPECT_EQ(cache.CacheUsageText->GetText(), "Space used 0 KB");
    EXPECT_FALSE(cache.ClearButton->gameObject().ActiveSelf()) << "nothing to clear";

    // The slider's full range stands for 200 MB, with 10 MB as the least: 0.0001 would be 0.02 MB
    // and is raised to 10.
    for (const auto& [value, shown] : {std::pair{1.0f, "200.0 MB"}, {0.0001f, "10.0 MB"}}) {
        cache.CacheSlider->SetValue(value);
        EXPECT_EQ(cache.CacheLimitText->GetText(), std::string("Cache limit ") + shown);
    }
    // Taken after the loop, so it is the limit left by the slider's last value, 0.0001.
    const std::int64_t inForce = LocalStorage::MaxCacheBytes();
    cache.CacheSlider->SetValue(0);
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), inForce) << "0 leaves the limit in force";
    // The slider has been moved three times by now, yet the preference keeps its first value; only
    // letting go writes it.
    EXPECT_FLOAT_EQ(korvel::Preferences::GetFloat(Config::CacheLimitPlayerPref, -1), 0.25f)
        << "not stored yet";
    korvel::PointerEventData release;
    cache.CacheSlider->GetComponent<CacheLimitSlider>()->OnPointerUp(release);
    // What is stored is the last value that took effect, 0.0001, and not the 0 at which the slider
    // was let go.
    EXPECT_FLOAT_EQ(korvel::Preferences::GetFloat(Config::CacheLimitPlayerPref, -1), 0.0001f);
}

TEST_F(SettingsTest, SavedTriggersAreListedByNameAndDeletedAfterAConfirmation) {
    korvel::TemporaryFolder data;
    korvel::Application::State().persistentDataPath = data.path;
    using namespace KorvelLibrary::Models;
    auto campaign = std::make_shared<Campaign>();
    campaign->PresentationInfo = std::make_shared<PresentationInfo>();
    for (const char* identifier : {"poster", "nameless"}) {
        auto trigger = std::make_shared<TriggerTypes::CloudImage>();
        trigger->Identifier = identifier;
        auto item = std::make_shared<PresentationObject>();
        item->Name = std::string(identifier) == "poster" ? "The poster" : "";
        item->Trigger = trigger;
        // The object that carries the name joins the campaign before the campaign is saved with
        // the trigger, so the name is there to be listed. The second object has an empty name and
        // is listed as "No Name".
        campaign->PresentationInfo->PresentationObjects->push_back(item);
        LocalStorage::SaveTriggerDataToFile(campaign, trigger);
    }
    OpenSettings();
    OfflineAssetsSettings& offline = Section<OfflineAssetsSettings>();
    // Collects the rows again on each call, as deleting changes them. Inactive rows are left out.
    const auto rows = [&] { return offline.gameObject().GetComponentsInChildren<SavedTriggerUIElement>(); };
    std::vector<std::string> names;
    for (SavedTriggerUIElement* row : rows()) {
        names.push_back(row->Name->GetText());
    }
    // Sorted so that the check does not depend on the order in which saved files are listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"• No Name", "• The poster"}));
    EXPECT_TRUE(offline.ClearButton->gameObject().ActiveSelf());
    EXPECT_TRUE(offline.SavedTriggersText->gameObject().ActiveSelf());

    // Delete one, after saying yes; then the other.
    for (int left = 1; left >= 0; --left) {
        ASSERT_FALSE(rows().empty());
        auto* button = rows().front()->DeleteButton->GetComponent<SavedAssetDeleteButton>();
        ASSERT_NE(button, nullptr);
        button->OnClick();
        ASSERT_NE(PopupController::CurrentConfirmationPopup(), nullptr);
        ASSERT_TRUE(TapControl("Delete")) << "the question's answer, over the page";
        Step();
        EXPECT_EQ(rows().size(), static_cast<std::size_t>(left));
        // The row and the stored file are counted separately, so a row removed from the page alone
        // would not pass.
        EXPECT_EQ(LocalStorage::GetSavedAssetsTriggerPaths().size(), static_cast<std::size_t>(left));
    }
    EXPECT_FALSE(offline.SavedTriggersText->gameObject().ActiveSelf()) << "no list, no sub-heading";
    EXPECT_FALSE(offline.ClearButton->gameObject().ActiveSelf());
}

} // namespace
} // namespace Korvel::testing
