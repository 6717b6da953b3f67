#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

/// A print that the tracker knows but that has no campaign: the backend answers "Not found.", the
/// print shows the default campaign instead, and the next print is recognised as usual.
TEST(NotFoundJourney, APrintWithoutCampaignShowsTheDefaultAndScanningGoesOn) {
    Journey journey;
    // The farm print's campaign taken away, the print has none.
    std::filesystem::remove(journey.CampaignFolder() / "campaigns" / "farm.json");
    ASSERT_TRUE(journey.Backend().Reload());
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("farm", "default-image")) << journey.Errors();
    EXPECT_TRUE(journey.StepUntilText("Nothing here yet", 120)) << journey.Errors();
    EXPECT_GE(journey.CampaignRequests("farm"), 1);
    EXPECT_GE(journey.CampaignRequests("default"), 1);
    journey.Do("step 60");
    const Json objects = journey.Objects();
    const auto picture = Journey::ScreenOf(objects, "default-image");
    const auto farm = Journey::ScreenOf(objects, "farm");
    ASSERT_TRUE(picture && farm);
    EXPECT_LT(std::abs(picture->first - farm->first), 60) << "on the farm print";
    EXPECT_LT(std::abs(picture->second - farm->second), 200);
    journey.Shot("not-found-default");

    ASSERT_TRUE(journey.LookAwayUntilHidden("default-image"));
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    EXPECT_TRUE(journey.StepUntilText("Welcome to the poster tour", 120)) << journey.Errors();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
