#include "games/farm/FarmTypes.h"
#include "games/farm/PlunLandReferral.h"

#include "base/Log.h"
#include "engine/gui/controls/Button.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/Preferences.h"
#include "platform/TemporaryFolder.h"
#include "services/sharing/ShareMediaHelper.h"

#include <gtest/gtest.h>

namespace Korvel::Farm {
namespace {

// The friend challenge shares its link through the app's sharing component and counts only a
// share that the chooser reports; every text share answers through the same static slot.
TEST(ReferralTest, AChallengeSharesTheLinkAndCountsOnlyAShareThatWasMade) {
    korvel::Log::SetEcho(false);
    korvel::Engine engine;
    korvel::TemporaryFolder folder;
    ASSERT_TRUE(korvel::Preferences::Open(folder / "prefs.json"));
    korvel::GameObject* holder = engine.GetScene().CreateObject("Referral");
    auto* button = holder->AddComponent<korvel::Button>();
    auto* referral = holder->AddComponent<PlunLandReferral>();
    referral->LinkText = "Come and farm with me";
    referral->ChallengeButton = button;
    referral->Init(false);
    std::vector<bool> answers;
    referral->ReferralClicked.Subscribe([&](bool success) { answers.push_back(success); });

    // No share sheet on this machine: the share fails, and nothing is counted.
    button->OnClick.Raise();
    EXPECT_NE(engine.GetScene().FindObjectOfType<ShareMediaHelper>(), nullptr) << "made when there was none";
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(korvel::Preferences::GetInt("plunlandchallenged"), 0);

    // A share the chooser reports, whoever started it, counts.
    ShareMediaHelper::ShareCompleted()(true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(korvel::Preferences::GetInt("plunlandchallenged"), 1);

    engine.GetScene().DestroyImmediate(holder);
    EXPECT_FALSE(ShareMediaHelper::ShareCompleted()) << "the prompt stops listening when it goes";
    korvel::Log::SetEcho(true);
}

} // namespace
} // namespace Korvel::Farm
