/*
 * Runs the app through one loss and return of a print and compares the two sightings. The place
 * and colour of the poster's picture are measured, the camera looks away until the picture is
 * hidden, then both are measured again. The backend's list of received requests finally shows
 * whether the return caused another download.
 */
#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace korvel::testing {
namespace {

/// The phone turns away from the poster and back: its content goes with the print and comes back
/// on it where it was and as it was, without being fetched again.
TEST(LosingTheTargetJourney, ContentGoesWithThePrintAndComesBackOnIt) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    ASSERT_TRUE(journey.Settle()) << journey.Errors();
    journey.Do("step 60");
    const auto before = Journey::ScreenOf(journey.Objects(), "poster-image");
    ASSERT_TRUE(before);
    // The second sighting is sampled at the same offset from its own point, so both means cover
    // the same part of the picture.
    const auto first = MeanColour(journey.Shot("target-first-seen"), before->first - 60, before->second, 10);

    ASSERT_TRUE(journey.LookAwayUntilHidden("poster-image")) << "the content went with the print";
    EXPECT_FALSE(Journey::Find(journey.Objects(), "poster-text").has_value());
    journey.Shot("target-lost");

    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image", 300)) << journey.Errors();
    ASSERT_TRUE(journey.Settle()) << journey.Errors();
    journey.Do("step 60");
    const Json objects = journey.Objects();
    const auto after = Journey::ScreenOf(objects, "poster-image");
    const auto poster = Journey::ScreenOf(objects, "poster");
    ASSERT_TRUE(after && poster);
    EXPECT_LT(std::abs(after->first - before->first), 12) << "back where it was on the print";
    EXPECT_LT(std::abs(after->second - before->second), 12);
    EXPECT_TRUE(Journey::Find(objects, "poster-text").has_value());
    const auto again = MeanColour(journey.Shot("target-found-again"), after->first - 60, after->second, 10);
    // Channel 2 is blue and 0 red: with red at 50, blue must exceed 90. Without this, a wrong
    // colour shown both times would still pass the comparison below.
    EXPECT_GT(again[2], again[0] + 40)
        << "the blue picture again: " << again[0] << " " << again[1] << " " << again[2];
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(again[c], first[c], 25) << "as it was first shown, channel " << c;
    }
    int fetched = 0;
    for (const sample::ReceivedRequest& request : journey.Backend().Received()) {
        // A match adds 1. The first sighting's download is counted too, hence 1 and not 0 below.
        fetched += request.path.ends_with("/media/welcome.png");
    }
    EXPECT_EQ(fetched, 1) << "its picture is not fetched again";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
