#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace korvel::testing {
namespace {

/// The screen centre of the first active object named `name`, in screenshot pixels.
std::optional<std::pair<int, int>> ScreenOf(const Json& objects, const std::string& name) {
    const std::optional<Json> found = Journey::Find(objects, name);
    if (!found || !(*found)["screen"].is_array()) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>((*found)["screen"][0].get<double>()),
                     static_cast<int>((*found)["screen"][1].get<double>())};
}

/// A first start: the onboarding asks for the camera and the location while the phone points at
/// something that is no print, the datasets arrive, the user turns to the poster, it is
/// recognised, its campaign is fetched, and its picture and text lie on the print, in the
/// picture's own colours.
TEST(FirstStartJourney, OnboardingThenThePostersContentOnThePrint) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    // No print in view until the datasets are in: the room's poster view also shows the edge of
    // the print beside it, which would be recognised first when it came first.
    const std::string elsewhere = (journey.CampaignFolder() / "files" / "media" / "welcome.png").string();
    ASSERT_TRUE(journey.Do("camera " + elsewhere).value("ok", false)) << journey.Errors();
    journey.Do("step 30");
    const Image onboarding = journey.Shot("first-start-onboarding");
    ASSERT_EQ(onboarding.width, 540) << journey.Errors();

    // Each onboarding page has one button; the system's answers are yes.
    int pages = 0;
    while (pages < 5 && journey.Do("click OK").value("ok", false)) {
        ++pages;
        journey.Do("step 20");
    }
    EXPECT_GE(pages, 2) << "camera and location were asked for";
    // The datasets download and load.
    EXPECT_TRUE(journey.Settle()) << journey.Errors();
    ASSERT_TRUE(journey.Do("camera room").value("ok", false));
    ASSERT_TRUE(journey.Do("look poster").value("ok", false));

    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return ScreenOf(objects, "poster-image").has_value(); }, 900))
        << "the poster's picture never came: " << journey.Errors();
    ASSERT_TRUE(journey.Settle());
    journey.Do("step 30");
    EXPECT_TRUE(journey.StepUntilText("Welcome to the poster tour", 120)) << "the text box is shown";

    const Json objects = journey.Objects();
    const auto picture = ScreenOf(objects, "poster-image");
    const auto poster = ScreenOf(objects, "poster");
    ASSERT_TRUE(picture && poster);
    // The print covers about 370 x 340 pixels around its centre; the picture lies on its top half.
    EXPECT_LT(std::abs(picture->first - poster->first), 40);
    EXPECT_LT(poster->second - picture->second, 170);
    EXPECT_GT(poster->second - picture->second, 20) << "towards the print's top edge";

    const Image screen = journey.Shot("first-start-content");
    ASSERT_EQ(screen.width, 540);
    // The welcome picture is blue; the print under it is purple and red.
    const auto shown = MeanColour(screen, picture->first - 60, picture->second, 10);
    EXPECT_GT(shown[2], shown[0] + 40)
        << "blue left of the picture's star: " << shown[0] << " " << shown[1] << " " << shown[2];
    const auto print = MeanColour(screen, poster->first, poster->second + 110, 12);
    EXPECT_GT(print[0], print[2]) << "the print's own red below the picture";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
