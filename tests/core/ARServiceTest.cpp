/*
 * Drives the AR availability check by setting the answer of the simulated phone service and then
 * stepping frames until the callback has run. The first test follows the helper alone, from answer
 * to install status and through repeated asking. The second follows PlaygroundSupport, which
 * stores the status and passes control to onboarding, recorded here by a fake. The service state
 * has to be set before the check or the frames that are to see it.
 */
#include "CoreFixture.h"

#include "contracts/OnBoardingControl.h"
#include "core/playground/ARServiceHelper.h"
#include "core/playground/PlaygroundSupport.h"
#include "platform/phone/ArService.h"

#include <gmock/gmock.h>

namespace Korvel::testing {
namespace {

using korvel::ArAvailability;
using Status = PlaygroundSupport::ARServiceInstallStatus;

class FakeOnBoarding : public korvel::Component, public IOnBoarding {
public:
    void StartOnBoarding() override { calls.push_back("start"); }
    void ShowARServiceInstallPrompt() override { calls.push_back("prompt"); }
    // Kept in call order and never cleared, so each expectation covers everything since the start
    // of the test.
    std::vector<std::string> calls;
};

class ARServiceTest : public CoreTest {};

TEST_F(ARServiceTest, AnswersMapToInstallStatusesAndCheckingAsksAgain) {
    auto* owner = scene.CreateObject("Owner")->AddComponent<FakeOnBoarding>();
    // An outdated service counts as not installed, since the device itself can run it. An unknown
    // answer that timed out counts as not supported.
    const std::pair<ArAvailability, Status> cases[] = {
        {ArAvailability::SupportedInstalled, Status::Installed},
        {ArAvailability::SupportedApkTooOld, Status::NotInstalled},
        {ArAvailability::SupportedNotInstalled, Status::NotInstalled},
        {ArAvailability::UnknownTimedOut, Status::NotSupported},
        {ArAvailability::UnsupportedDeviceNotCapable, Status::NotSupported},
    };
    for (const auto& [answer, status] : cases) {
        korvel::ArService::State().availability = answer;
        // A list rather than a single value, so that a second callback for the same check would
        // fail too.
        std::vector<Status> answered;
        ARServiceHelper::CheckAvailability(*owner, [&](Status got) { answered.push_back(got); });
        Step(2);
        EXPECT_THAT(answered, ::testing::ElementsAre(status)) << korvel::ArAvailabilityName(answer);
    }

    // Still checking twice, then installed: one answer, about a second after the first ask.
    korvel::ArService::State().availability = ArAvailability::UnknownChecking;
    std::vector<double> answeredAt;
    ARServiceHelper::CheckAvailability(*owner,
                                       [&](Status) { answeredAt.push_back(korvel::Time::TimeSinceStart()); });
    // No frame passes between the check and this line, so this is the time of the first ask.
    const double askedAt = korvel::Time::TimeSinceStart();
    Step(40);
    korvel::ArService::State().availability = ArAvailability::SupportedInstalled;
    Step(60);
    // Also guards the index below, which needs at least one answer.
    ASSERT_EQ(answeredAt.size(), 1u);
    EXPECT_NEAR(answeredAt[0] - askedAt, 1.0, 0.1);
}

TEST_F(ARServiceTest, TheAnswerStartsOnboardingOrFirstOffersTheInstall) {
    // The fake is never handed to support, which has to reach it by itself.
    auto* onboarding = scene.CreateObject("Main Entry Point")->AddComponent<FakeOnBoarding>();
    auto* support = scene.CreateObject("PlaygroundSupport")->AddComponent<PlaygroundSupport>();
    korvel::ArService::State().availability = ArAvailability::SupportedNotInstalled;
    support->CheckARServiceSupport();
    Step(2);
    EXPECT_THAT(onboarding->calls, ::testing::ElementsAre("prompt"));
    // Supported and installed are separate answers: a capable device without the service is
    // supported but not installed.
    EXPECT_TRUE(PlaygroundSupport::IsSupported());
    EXPECT_FALSE(PlaygroundSupport::IsInstalled());

    // The user installs it; the check that follows only stores the answer.
    support->RequestARServiceInstall();
    EXPECT_EQ(korvel::ArService::State().installRequests, 1);
    korvel::ArService::State().availability = ArAvailability::SupportedInstalled;
    Step(3);
    EXPECT_TRUE(PlaygroundSupport::IsInstalled());
    // Still one entry: installing neither prompts again nor starts onboarding.
    EXPECT_THAT(onboarding->calls, ::testing::ElementsAre("prompt"));

    korvel::ArService::State().availability = ArAvailability::UnsupportedDeviceNotCapable;
    support->CheckARServiceSupport();
    Step(2);
    // An unsupported device gets no install prompt; onboarding starts directly.
    EXPECT_THAT(onboarding->calls, ::testing::ElementsAre("prompt", "start"));
    EXPECT_FALSE(PlaygroundSupport::IsSupported());
}

} // namespace
} // namespace Korvel::testing
