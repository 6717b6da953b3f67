#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

/// The showcase's full-screen picture, opened by its link: it covers the screen, letterboxed in
/// black, with its back button; Back puts the camera view back and the picture goes.
TEST(FullscreenJourney, APictureGoesFullScreenAndBackReturnsToTheCamera) {
    // A still picture with no print in it, so that nothing found takes the linked content's place.
    Journey::Options options;
    options.camera = std::string(KORVEL_SAMPLES) + "/backend/files/media/welcome.png";
    Journey journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    const Image camera = journey.Shot("fullscreen-camera");
    ASSERT_TRUE(journey.Do("link korvel://Addressable/showcase-fullscreen").value("ok", false))
        << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) {
            return Journey::Find(objects, "FullscreenVideoView").has_value() &&
                   Journey::Find(objects, "FullscreenBackground").has_value();
        },
        900))
        << "the picture never went full-screen: " << journey.Errors();
    journey.Settle();
    journey.Do("step 10");
    const Image shown = journey.Shot("fullscreen-picture");
    // A 16:9 picture fits the portrait screen's width: black above it, its blue-green across the
    // middle.
    const auto above = MeanColour(shown, 60, 250, 12);
    const auto middle = MeanColour(shown, 30, 480, 12);
    EXPECT_LT(above[0] + above[1] + above[2], 30) << "black above the picture";
    EXPECT_GT(middle[2], middle[0] + 40) << "the picture's blue in the middle";
    EXPECT_TRUE(Journey::Find(journey.Objects(), "Back").has_value()) << "its back button";

    ASSERT_TRUE(journey.Do("back").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) {
            return !Journey::Find(objects, "FullscreenBackground").has_value() &&
                   !Journey::Find(objects, "showcase-fullscreen").has_value();
        },
        300))
        << "Back left the picture on the screen: " << journey.Errors();
    journey.Do("step 10");
    const Image after = journey.Shot("fullscreen-back");
    const auto again = MeanColour(after, 60, 250, 12);
    const auto before = MeanColour(camera, 60, 250, 12);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(again[channel], before[channel], 25)
            << "the camera's picture is back, channel " << channel;
    }
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
