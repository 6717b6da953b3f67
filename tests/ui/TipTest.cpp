/*
 * Puts two tips with the same text in the menu, one bound to the stored hint switch and one that
 * stays visible, and checks how each reacts to the switch.
 */
#include "ui/helpers/Tip.h"
#include "client/Config.h"
#include "engine/gui/graphics/Label.h"
#include "platform/Preferences.h"
#include "ui/MenuFixture.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using TipTest = MenuTest;

TEST_F(TipTest, TipsFollowTheHintSwitchUnlessAlwaysVisible) {
    // Stored before the tips exist, so that they find hints switched off in their first frame.
    korvel::Preferences::SetInt(Config::HintSystemKey, 0);
    auto makeTip = [&](const char* name, bool always) {
        korvel::GameObject* object = scene.CreateObject(name, &menu->transform());
        auto* tip = object->AddComponent<Tip>();
        tip->TipText = object->AddComponent<korvel::Label>();
        tip->LocalizationKey = "Hint.GyroscopeMissing";
        tip->AlwaysVisible = always;
        return tip;
    };
    Tip* hint = makeTip("Hint", false);
    Tip* always = makeTip("Always", true);
    Step();
    EXPECT_FALSE(hint->gameObject().ActiveSelf()) << "hints are switched off";
    EXPECT_TRUE(always->gameObject().ActiveSelf());
    EXPECT_EQ(always->TipText->GetText(), "Your device has no gyroscope. Swipe to look around.");
    // A hidden hint gets its text as well, so it can be shown later as it is.
    EXPECT_EQ(hint->TipText->GetText(), always->TipText->GetText());

    hint->OnTipsToggled(true);
    always->OnTipsToggled(false);
    EXPECT_TRUE(hint->gameObject().ActiveSelf());
    EXPECT_TRUE(always->gameObject().ActiveSelf()) << "ignores the switch";
}

} // namespace
} // namespace Korvel::testing
