#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

/// While content stands on a print the rings are away and "Back to scanning" offers to clear the
/// view: Cancel keeps the content, Return removes it.
TEST(ScannerJourney, BackToScanningAsksAndThenClearsTheView) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    // Turned to from the floor: the poster's view also shows the edge of the task card, which is
    // found first when the datasets come in while the phone already looks there.
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Back to scanning", 120)) << journey.Errors();

    ASSERT_TRUE(journey.Do("click Back to scanning").value("ok", false)) << journey.Errors();
    journey.Do("step 10");
    ASSERT_TRUE(journey.Do("click Cancel").value("ok", false)) << journey.Errors();
    journey.Do("step 10");
    EXPECT_TRUE(Journey::Find(journey.Objects(), "poster-image").has_value()) << "Cancel changes nothing";

    ASSERT_TRUE(journey.Do("click Back to scanning").value("ok", false)) << journey.Errors();
    journey.Do("step 10");
    journey.Shot("scanner-clear-question");
    ASSERT_TRUE(journey.Do("click Return").value("ok", false)) << journey.Errors();
    journey.Do("step 10");
    const Json objects = journey.Objects();
    EXPECT_FALSE(Journey::Find(objects, "poster-image").has_value()) << "the view is cleared";
    EXPECT_FALSE(Journey::Find(objects, "ConfirmationPopup").has_value());
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// The room's phone has a flashlight: the scanner offers its button, and each tap switches the
/// light on the room and off again.
TEST(ScannerJourney, TheTorchButtonLightsTheRoomAndPutsItOut) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.Do("look floor").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(Journey::Find(journey.Objects(), "Torch").has_value()) << "no torch button";

    const auto brightness = [&](const std::string& name) {
        journey.Do("step 10");
        const auto mean = MeanColour(journey.Shot(name), 270, 480, 60);
        return mean[0] + mean[1] + mean[2];
    };
    const double dark = brightness("torch-off");
    ASSERT_TRUE(journey.Do("click Torch").value("ok", false)) << journey.Errors();
    const double lit = brightness("torch-on");
    EXPECT_GT(lit, dark + 60) << "the torch lights the room";
    ASSERT_TRUE(journey.Do("click Torch").value("ok", false)) << journey.Errors();
    EXPECT_NEAR(brightness("torch-off-again"), dark, 20) << "and goes out again";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
