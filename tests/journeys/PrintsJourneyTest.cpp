#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace korvel::testing {
namespace {

/// A print of each recognition kind, looked at in the room: its campaign's picture and text box
/// come and lie on it, in the picture's own colours. The cloud print is in no dataset of the
/// phone's: the cloud service recognises it from the camera's picture.
struct PrintCase {
    const char* print;
    const char* picture;
    const char* caption;
    /// The picture's colour this many pixels right of its centre (clear of its white middle):
    /// which channel leads, and over which other; with `weak` -1, all are dark (under 90).
    int dx;
    int strong, weak;
};

class PrintsJourney : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintsJourney, ShowsItsPictureAndTextOnThePrint) {
    const PrintCase& c = GetParam();
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    // From the floor, so that the phone passes no other print on its way.
    ASSERT_TRUE(journey.Do("look floor").value("ok", false)) << journey.Errors();
    journey.Do("step 120");
    ASSERT_TRUE(journey.Do(std::string("look ") + c.print).value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [&](const Json& objects) { return Journey::ScreenOf(objects, c.picture).has_value(); }, 900))
        << c.picture << " never came: " << journey.Errors();
    ASSERT_TRUE(journey.Settle()) << journey.Errors();
    EXPECT_TRUE(journey.StepUntilText(c.caption, 120)) << "the text box is shown";

    // A second more, so that the content has grown in and its loader has gone.
    journey.Do("step 60");
    const Json objects = journey.Objects();
    const auto picture = Journey::ScreenOf(objects, c.picture);
    ASSERT_TRUE(picture);
    const Image screen = journey.Shot(std::string("print-") + c.print);
    ASSERT_EQ(screen.width, 540);
    EXPECT_TRUE(picture->first > 0 && picture->first < 540 && picture->second > 0 && picture->second < 960)
        << "on the screen: " << picture->first << " " << picture->second;
    const auto shown = MeanColour(screen, picture->first + c.dx, picture->second, 8);
    if (c.weak < 0) {
        EXPECT_LT(std::max({shown[0], shown[1], shown[2]}), 90)
            << "the picture's dark: " << shown[0] << " " << shown[1] << " " << shown[2];
    } else {
        EXPECT_GT(shown[static_cast<std::size_t>(c.strong)],
                  shown[static_cast<std::size_t>(c.weak)] * 1.3 + 10)
            << "the picture's colour: " << shown[0] << " " << shown[1] << " " << shown[2];
    }
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

INSTANTIATE_TEST_SUITE_P(EachKind, PrintsJourney,
                         ::testing::Values(PrintCase{"marker", "marker-image", "Marker number 0", -80, 1, 0},
                                           PrintCase{"can", "can-image", "A label all round", -80, 0, 2},
                                           PrintCase{"cloud", "cloud-image", "Found by the cloud", -75, 0,
                                                     -1}),
                         [](const auto& info) { return std::string(info.param.print); });

} // namespace
} // namespace korvel::testing
