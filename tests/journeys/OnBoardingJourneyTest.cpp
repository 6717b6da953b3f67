#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

bool Shows(const Json& objects, const std::string& name) {
    return Journey::Find(objects, name).has_value();
}

/// A first start asks for the camera, then for location, each on its own page, and lands on the
/// scanner with its rings; the next start remembers both answers and asks nothing.
TEST(OnBoardingJourney, FirstStartAsksForCameraAndLocationThenScans) {
    Journey journey({.device = R"({"permissions": "ask"})"});
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("The camera is needed")) << journey.Errors();
    ASSERT_TRUE(journey.Do("click OK").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Your location")) << journey.Errors();
    ASSERT_TRUE(journey.Do("click OK").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil([](const Json& objects) { return !Shows(objects, "OnBoardingView"); }))
        << journey.Errors();
    const Json scanner = journey.Objects();
    EXPECT_TRUE(Shows(scanner, "Rings"));
    EXPECT_TRUE(Shows(scanner, "Capture"));
    journey.Shot("onboarding-scanner");
    ASSERT_EQ(journey.Quit(), 0) << journey.Errors();

    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.Do("step 60").value("ok", false));
    EXPECT_FALSE(Shows(journey.Objects(), "OnBoardingView")) << "the answers were remembered";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// Without the camera the app cannot work: it says so in the phone's language, and its only
/// button closes the app.
TEST(OnBoardingJourney, ARefusedCameraEndsTheApp) {
    Journey journey({.device = R"({"permissions": "denied", "language": "Finnish"})"});
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Kameraa tarvitaan")) << journey.Errors();
    ASSERT_TRUE(journey.Do("click OK").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Sovellus ei toimi ilman kameraa")) << journey.Errors();
    const Image page = journey.Shot("onboarding-camera-refused");
    const auto top = MeanColour(page, 270, 60, 40);
    EXPECT_GT(top[0], 240) << "the page covers the camera's picture";
    EXPECT_GT(top[2], 240);
    ASSERT_TRUE(journey.Do("click Sulje").value("ok", false)) << journey.Errors();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
