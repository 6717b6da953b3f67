#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace korvel::testing {
namespace {

/// Rewrites the served poster campaign: its text box's text `from` to `to` and, when given, its
/// update time.
void EditPosterCampaign(Journey& journey, const std::string& from, const std::string& to,
                        const std::string& updated = {}) {
    const std::filesystem::path file = journey.CampaignFolder() / "campaigns" / "poster.json";
    std::stringstream read;
    read << std::ifstream(file).rdbuf();
    std::string campaign = read.str();
    auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = campaign.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        campaign.replace(at, from.size(), to);
    };
    replace("\"" + from + "\"", "\"" + to + "\"");
    if (!updated.empty()) {
        replace("\"UpdatedDate\": \"2026-11-20T14:30:00Z\"", "\"UpdatedDate\": \"" + updated + "\"");
    }
    std::ofstream(file) << campaign;
    ASSERT_TRUE(journey.Backend().Reload());
}

/// Found again, a print's content asks the backend whether its campaign changed, at most once in
/// ten seconds: a campaign with the same update time changes nothing on the screen, and a newer
/// one is shown in place of the old.
TEST(RecheckJourney, AFoundPrintAsksForChangesAtMostOnceInTenSeconds) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-text")) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Welcome to the poster tour", 120)) << journey.Errors();
    ASSERT_TRUE(journey.Settle());
    // More than ten seconds on: the next time the print is found asks, whether or not the
    // tracker lost it for a moment on the way in.
    journey.Do("step 660");
    const int asked = journey.CampaignRequests("poster");
    ASSERT_GE(asked, 1);

    // Edited without a new update time: asked for, and left as it is.
    EditPosterCampaign(journey, "Welcome to the poster tour", "Edited in place");
    ASSERT_TRUE(journey.LookAwayUntilHidden("poster-text"));
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-text", 900)) << journey.Errors();
    ASSERT_TRUE(journey.Settle());
    EXPECT_EQ(journey.CampaignRequests("poster"), asked + 1) << "found again after ten seconds";
    journey.Do("step 30");
    EXPECT_TRUE(journey.StepUntilText("Welcome to the poster tour", 30)) << "the same update time";

    // Found again within ten seconds: not asked for.
    ASSERT_TRUE(journey.LookAwayUntilHidden("poster-text"));
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-text", 300)) << journey.Errors();
    ASSERT_TRUE(journey.Settle());
    EXPECT_EQ(journey.CampaignRequests("poster"), asked + 1) << "within ten seconds of the last check";

    // Updated, and found again after more than ten seconds: the new campaign is shown.
    EditPosterCampaign(journey, "Edited in place", "Updated since", "2026-12-24T10:00:00Z");
    ASSERT_TRUE(journey.LookAwayUntilHidden("poster-text"));
    journey.Do("step 600");
    // The new campaign rebuilds the content, its pictures decoded on workers: on a loaded machine
    // that takes more frames than finding the print.
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image", 1800)) << journey.Errors();
    ASSERT_TRUE(journey.Settle());
    EXPECT_EQ(journey.CampaignRequests("poster"), asked + 2);
    EXPECT_TRUE(journey.StepUntilText("Updated since", 600)) << journey.Errors();
    journey.Do("step 60");
    const Json objects = journey.Objects();
    EXPECT_TRUE(Journey::ScreenOf(objects, "poster-image").has_value()) << "rebuilt on the print";
    journey.Shot("recheck-updated");
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
