#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

/// The app starts against the backend, shows the camera's picture of the room and quits cleanly
/// at the end of its input, keeping its data folder for the next start.
TEST(StartJourney, DISABLED_StartsShowsTheCameraAndQuitsCleanly) {
    Journey journey({.device = R"({"permissions": "granted"})"});
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.Do("step 30").value("ok", false)) << journey.Errors();
    const Image screen = journey.Shot("start");
    ASSERT_EQ(screen.width, 540) << journey.Errors();
    ASSERT_EQ(screen.height, 960);
    // The room's table fills the lower half of the picture: warm wood, not a cleared screen.
    const auto table = MeanColour(screen, 270, 800, 40);
    EXPECT_GT(table[0], table[2] + 20) << "the camera's picture is shown";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
    EXPECT_TRUE(std::filesystem::exists(journey.DataFolder()));
}

} // namespace
} // namespace korvel::testing
