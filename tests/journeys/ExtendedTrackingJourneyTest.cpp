/*
 * Runs one journey through the app with a tracking behaviour added to the poster's trigger, and
 * measures the poster's picture three times: on its print, with the view on the floor, and back on
 * the print. World positions tell whether it kept its place in the room while away, screen points
 * whether it lines up again on return. The first measurement is the reference for both later ones.
 */
#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace korvel::testing {
namespace {

// Empty when the dump has no object of that name, so callers assert on the result before reading
// through it.
std::optional<Json> WorldPosition(const Json& objects, const std::string& name) {
    const auto object = Journey::Find(objects, name);
    return object ? std::optional<Json>(object->at("position")) : std::nullopt;
}

// Straight-line distance over x, y and z: offsets of 0.03, 0.02 and 0 give about 0.036, within the
// 0.05 allowed below.
double Distance(const Json& a, const Json& b) {
    double sum = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const double d = a[i].get<double>() - b[i].get<double>();
        sum += d * d;
    }
    return std::sqrt(sum);
}

/// With the poster out of view its content stays where it was in the room, and it is on the
/// print again when the phone turns back.
TEST(ExtendedTrackingJourney, ContentStaysInPlaceWithThePosterOutOfView) {
    Journey journey;
    // The poster keeps its content in place with device tracking, seen through the smoothed camera.
    journey.AddTriggerBehaviour(
        "poster.json", "poster",
        {{"Name", "ExtendedTracking"}, {"Arguments", {{{"Name", "Interpolate"}, {"Value", "true"}}}}});
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    ASSERT_TRUE(journey.Settle()) << journey.Errors();
    journey.Do("step 60");
    Json objects = journey.Objects();
    EXPECT_TRUE(Journey::Find(objects, "InterpolatedCamera")) << "the smoothed camera draws";
    // Both values come from the same dump, so they describe the same moment.
    const auto placed = WorldPosition(objects, "poster-image");
    const auto before = Journey::ScreenOf(objects, "poster-image");
    ASSERT_TRUE(placed && before);
    journey.Shot("extended-seen");

    ASSERT_TRUE(journey.Do("look floor").value("ok", false)) << journey.Errors();
    journey.Do("step 180");
    objects = journey.Objects();
    const auto away = WorldPosition(objects, "poster-image");
    ASSERT_TRUE(away) << "the content stays with its print out of view";
    EXPECT_LT(Distance(*away, *placed), 0.05) << "where it was in the room";
    journey.Shot("extended-away");

    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image", 300)) << journey.Errors();
    journey.Do("step 60");
    const auto after = Journey::ScreenOf(journey.Objects(), "poster-image");
    ASSERT_TRUE(after);
    // Each axis is checked alone: from 270, a return to 284 passes and 285 fails.
    EXPECT_LT(std::abs(after->first - before->first), 15) << "on the print again";
    EXPECT_LT(std::abs(after->second - before->second), 15);
    journey.Shot("extended-back");
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
