#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace korvel::testing {
namespace {

/// The phone turns away from the poster and back: its content goes with the print and comes back
/// on it, without being fetched again in between, and stays on the print as the phone moves.
TEST(LosingTheTargetJourney, ContentGoesWithThePrintAndComesBackOnIt) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    ASSERT_TRUE(journey.Do("settle").value("ok", false)) << journey.Errors();
    journey.Do("step 60");
    const auto before = Journey::ScreenOf(journey.Objects(), "poster-image");
    ASSERT_TRUE(before);

    ASSERT_TRUE(journey.LookAwayUntilHidden("poster-image")) << "the content went with the print";
    EXPECT_FALSE(Journey::Find(journey.Objects(), "poster-text").has_value());
    const Image away = journey.Shot("target-lost");
    const auto floor = MeanColour(away, before->first, before->second, 12);

    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image", 300)) << journey.Errors();
    // The print's video and sound start again with it; the picture has grown in once they have.
    ASSERT_TRUE(journey.Do("settle").value("ok", false)) << journey.Errors();
    journey.Do("step 30");
    const Json objects = journey.Objects();
    const auto after = Journey::ScreenOf(objects, "poster-image");
    const auto poster = Journey::ScreenOf(objects, "poster");
    ASSERT_TRUE(after && poster);
    EXPECT_LT(std::abs(after->first - before->first), 12) << "back where it was on the print";
    EXPECT_LT(std::abs(after->second - before->second), 12);
    EXPECT_TRUE(Journey::Find(objects, "poster-text").has_value());
    const Image back = journey.Shot("target-found-again");
    const auto shown = MeanColour(back, after->first, after->second + 20, 12);
    EXPECT_GT(shown[2], shown[0] + 40)
        << "the blue picture again, not the floor (" << floor[0] << " " << floor[1] << " " << floor[2] << ")";
    int fetched = 0;
    for (const sample::ReceivedRequest& request : journey.Backend().Received()) {
        fetched += request.path.ends_with("/media/welcome.png");
    }
    EXPECT_EQ(fetched, 1) << "its picture is not fetched again";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
