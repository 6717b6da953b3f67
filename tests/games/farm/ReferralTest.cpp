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

class ReferralTest : public ::testing::Test {
public:
    ReferralTest() {
        korvel::Log::SetEcho(false);
        EXPECT_TRUE(korvel::Preferences::Open(folder / "prefs.json"));
    }
    ~ReferralTest() override { korvel::Log::SetEcho(true); }

    /// A prompt with its challenge button, and the answers it gives.
    struct Prompt {
        korvel::GameObject* holder = nullptr;
        korvel::Button* button = nullptr;
        std::vector<bool> answers;
    };
    std::unique_ptr<Prompt> MakePrompt() {
        auto prompt = std::make_unique<Prompt>();
        prompt->holder = engine.GetScene().CreateObject("Referral");
        prompt->button = prompt->holder->AddComponent<korvel::Button>();
        auto* referral = prompt->holder->AddComponent<PlunLandReferral>();
        referral->LinkText = "Come and farm with me";
        referral->ChallengeButton = prompt->button;
        referral->Init(false);
        referral->ReferralClicked.Subscribe(
            [answers = &prompt->answers](bool success) { answers->push_back(success); });
        return prompt;
    }

    korvel::Engine engine;
    korvel::TemporaryFolder folder;
};

// The friend challenge shares its link through the app's sharing component and counts only a
// share that the chooser reports; every text share answers through the same static event.
TEST_F(ReferralTest, AChallengeSharesTheLinkAndCountsOnlyAShareThatWasMade) {
    const auto prompt = MakePrompt();

    // No share sheet on this machine: the share fails, and nothing is counted.
    prompt->button->OnClick.Raise();
    EXPECT_NE(engine.GetScene().FindObjectOfType<ShareMediaHelper>(), nullptr) << "made when there was none";
    EXPECT_EQ(prompt->answers, std::vector<bool>{false});
    EXPECT_EQ(korvel::Preferences::GetInt("plunlandchallenged"), 0);

    // A share the chooser reports, whoever started it, counts.
    ShareMediaHelper::ShareCompleted().Raise(true);
    EXPECT_EQ(prompt->answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(korvel::Preferences::GetInt("plunlandchallenged"), 1);

    engine.GetScene().DestroyImmediate(prompt->holder);
    EXPECT_FALSE(ShareMediaHelper::ShareCompleted().HasListeners())
        << "the prompt stops listening when it goes";
}

TEST_F(ReferralTest, APromptThatGoesLeavesTheOthersListening) {
    // A farm shown again is made before the old one goes: the old one's leaving must not deafen
    // the new one, whose chest waits for the answer.
    const auto old = MakePrompt();
    const auto fresh = MakePrompt();
    engine.GetScene().DestroyImmediate(old->holder);
    fresh->button->OnClick.Raise();
    EXPECT_EQ(fresh->answers, std::vector<bool>{false});
    EXPECT_TRUE(old->answers.empty());
}

} // namespace
} // namespace Korvel::Farm
