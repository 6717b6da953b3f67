#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fmt/format.h>

namespace korvel::testing {
namespace {

/// The sum over channels of how far two colours lie apart.
double Distance(const std::array<double, 4>& a, const std::array<double, 4>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

/// Passes the onboarding and looks at `print` from the floor, until `content` is on the screen and
/// everything has loaded.
bool LookAt(Journey& journey, const std::string& print, const std::string& content) {
    if (!journey.Start() || !journey.PassOnboarding() || !journey.Do("look floor").value("ok", false)) {
        return false;
    }
    journey.Do("step 120");
    return journey.Do("look " + print).value("ok", false) &&
           journey.StepUntil(
               [&](const Json& objects) { return Journey::ScreenOf(objects, content).has_value(); }, 900) &&
           journey.Settle() && journey.Do("step 60").value("ok", false);
}

TEST(ContentJourney, ThePostersVideoPlaysOnItWithItsSoundAndTheBackgroundSound) {
    Journey journey;
    ASSERT_TRUE(LookAt(journey, "poster", "poster-video")) << journey.Errors();
    const auto video = Journey::ScreenOf(journey.Objects(), "poster-video");
    ASSERT_TRUE(video);
    const auto [x, y] = *video;
    ASSERT_TRUE(x > 40 && x < 500 && y > 40 && y < 920) << x << " " << y;

    // The colour wheel: four points round its middle show four different colours, and they turn.
    const Image before = journey.Shot("poster-video-1");
    journey.Do("step 40");
    const Image after = journey.Shot("poster-video-2");
    const int offsets[4][2] = {{-22, 0}, {22, 0}, {0, -22}, {0, 22}};
    double turned = 0;
    for (int i = 0; i < 4; ++i) {
        const auto here = MeanColour(before, x + offsets[i][0], y + offsets[i][1], 3);
        const auto across = MeanColour(before, x - offsets[i][0], y - offsets[i][1], 3);
        EXPECT_GT(Distance(here, across), 90) << "opposite sides of the wheel differ, point " << i;
        turned += Distance(here, MeanColour(after, x + offsets[i][0], y + offsets[i][1], 3));
    }
    EXPECT_GT(turned, 80) << "the video moves on";

    // The caption's yellow letters lie over the poster, and the scene package's swing set stands
    // beside the picture, its beam drawn over the table.
    const Json objects = journey.Objects();
    const auto caption = Journey::ScreenOf(objects, "poster-text");
    ASSERT_TRUE(caption);
    int yellow = 0;
    for (int dy = -15; dy <= 15; ++dy) {
        for (int dx = -80; dx <= 80; ++dx) {
            const auto pixel = MeanColour(before, caption->first + dx, caption->second + dy, 0);
            // The caption's colour is (255, 204, 51).
            yellow += pixel[0] > 215 && std::abs(pixel[1] - 204) < 40 && pixel[2] < 100;
        }
    }
    EXPECT_GT(yellow, 150) << "the caption's letters";
    const auto beam = Journey::ScreenOf(objects, "Beam");
    ASSERT_TRUE(beam) << "the package's templates were placed";
    const auto drawn = MeanColour(before, beam->first, beam->second, 2);
    EXPECT_GT(drawn[2], drawn[0] + 50)
        << "the beam's blue, not the brown table: " << drawn[0] << " " << drawn[1] << " " << drawn[2];
    // The menu's seek bar follows the video.
    const auto time = Journey::Find(objects, "TimeText");
    ASSERT_TRUE(time) << "the seek bar shows";
    EXPECT_NE(time->value("text", std::string()), "0:00") << time->dump();

    // The video's ticking and the looping chord reach the mix.
    const Json sound = journey.Do("sound");
    EXPECT_GT(sound.value("rms", 0.0), 0.02) << sound.dump();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

TEST(ContentJourney, TheMarkerShowsItsCubeAndItsHostedVideo) {
    Journey journey;
    ASSERT_TRUE(LookAt(journey, "marker", "marker-external")) << journey.Errors();
    const Json objects = journey.Objects();
    const auto external = Journey::ScreenOf(objects, "marker-external");
    const auto cube = Journey::ScreenOf(objects, "Cube");
    ASSERT_TRUE(external && cube);
    const Image screen = journey.Shot("marker-kinds");
    // The hosted clip is a blue field with a ball.
    const auto field = MeanColour(screen, external->first, external->second - 10, 4);
    EXPECT_GT(field[2], field[0] + 60) << field[0] << " " << field[1] << " " << field[2];
    // From above, the cube shows its sky-blue top, over the brown table.
    const auto top = MeanColour(screen, cube->first, cube->second - 20, 3);
    EXPECT_GT(top[2], top[0] + 15) << top[0] << " " << top[1] << " " << top[2];
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// How far four points round (x, y) move between two pictures.
double Moved(const Image& before, const Image& after, int x, int y) {
    const int offsets[4][2] = {{-22, 0}, {22, 0}, {0, -22}, {0, 22}};
    double moved = 0;
    for (const auto& offset : offsets) {
        moved += Distance(MeanColour(before, x + offset[0], y + offset[1], 3),
                          MeanColour(after, x + offset[0], y + offset[1], 3));
    }
    return moved;
}

TEST(ContentJourney, ATapOnTheVideosPlayButtonPausesItAndAnotherPlaysItAgain) {
    Journey journey;
    ASSERT_TRUE(LookAt(journey, "poster", "poster-video")) << journey.Errors();
    const auto video = Journey::ScreenOf(journey.Objects(), "poster-video");
    ASSERT_TRUE(video);
    const auto [x, y] = *video;
    ASSERT_TRUE(journey.Do(fmt::format("tap {} {}", x + 30, y + 10)).value("ok", false)) << journey.Errors();
    journey.Do("step 10");
    const Image paused = journey.Shot("video-paused");
    journey.Do("step 40");
    EXPECT_LT(Moved(paused, journey.Shot("video-paused-later"), x, y), 40) << "the wheel stands still";
    // The play icon lies on the paused video: white in the middle of the wheel.
    const auto icon = MeanColour(paused, x + 4, y, 2);
    EXPECT_GT(icon[0] + icon[1] + icon[2], 600) << icon[0] << " " << icon[1] << " " << icon[2];

    ASSERT_TRUE(journey.Do(fmt::format("tap {} {}", x + 30, y + 10)).value("ok", false));
    journey.Do("step 10");
    const Image playing = journey.Shot("video-playing");
    journey.Do("step 40");
    EXPECT_GT(Moved(playing, journey.Shot("video-playing-later"), x, y), 80) << "it turns again";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// The poster's video holds still, its ticking gone from the mix, while a menu screen covers the
/// camera view and while its print is out of sight; each time it goes on from where it stood.
TEST(ContentJourney, TheVideoHoldsUnderAMenuScreenAndWhileItsPrintIsAway) {
    Journey journey;
    ASSERT_TRUE(LookAt(journey, "poster", "poster-video")) << journey.Errors();
    auto video = Journey::ScreenOf(journey.Objects(), "poster-video");
    ASSERT_TRUE(video);
    const Image beforeMenu = journey.Shot("video-before-menu");

    ASSERT_TRUE(journey.Do("click Dashboard").value("ok", false)) << journey.Errors();
    journey.Do("step 90");
    journey.Shot("video-under-menu");
    const Json underMenu = journey.Do("sound");
    EXPECT_LT(underMenu.value("rms", 1.0), 0.005) << "silent under the menu: " << underMenu.dump();
    ASSERT_TRUE(journey.Do("back").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::ScreenOf(objects, "poster-video").has_value(); }, 120));
    const Image afterMenu = journey.Shot("video-after-menu");
    EXPECT_LT(Moved(beforeMenu, afterMenu, video->first, video->second), 40) << "where it stood";
    journey.Do("step 40");
    const Image going = journey.Shot("video-after-menu-later");
    EXPECT_GT(Moved(afterMenu, going, video->first, video->second), 80) << "it turns again";
    EXPECT_GT(journey.Do("sound").value("rms", 0.0), 0.02) << "and is heard again";

    ASSERT_TRUE(journey.LookAwayUntilHidden("poster-video")) << journey.Errors();
    journey.Do("step 90");
    const Json away = journey.Do("sound");
    EXPECT_LT(away.value("rms", 1.0), 0.005) << "silent while the print is away: " << away.dump();
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-video", 300)) << journey.Errors();
    journey.Do("step 2");
    video = Journey::ScreenOf(journey.Objects(), "poster-video");
    ASSERT_TRUE(video);
    const Image lastSeen = journey.Shot("video-print-back");
    journey.Do("step 40");
    EXPECT_GT(Moved(lastSeen, journey.Shot("video-print-back-later"), video->first, video->second), 80)
        << "it plays on once the print is back";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
