#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>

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

/// How many pixels within `halfWidth` by `halfHeight` of (x, y) `wanted` accepts.
int Count(const Image& image, int x, int y, int halfWidth, int halfHeight,
          const std::function<bool(int r, int g, int b)>& wanted) {
    int count = 0;
    for (int row = std::max(0, y - halfHeight); row <= std::min(image.height - 1, y + halfHeight); ++row) {
        for (int column = std::max(0, x - halfWidth); column <= std::min(image.width - 1, x + halfWidth);
             ++column) {
            const std::uint8_t* p = image.Row(row) + static_cast<std::size_t>(column) * 4;
            count += wanted(p[0], p[1], p[2]);
        }
    }
    return count;
}

/// The served marker trigger gets an offline package ahead of its model and hosted video. Such
/// content shows nothing of its own, not even the scene package it names; its behaviours are
/// made all the same, and this one hides the marker's caption.
void AddOfflinePackageToTheMarker(Journey& journey) {
    const std::filesystem::path file = journey.CampaignFolder() / "campaigns" / "poster.json";
    Json record = Json::parse(std::ifstream(file));
    for (Json& trigger : record["Triggers"]) {
        if (trigger.value("Identifier", "") != "0") {
            continue;
        }
        const Json hide = {
            {"Name", "SetVisibility"},
            {"Arguments", Json::array({{{"Name", "Visibility"}, {"Value", "Hide"}},
                                       {{"Name", "Targets"}, {"Value", R"(["marker-caption"])"}}})}};
        const Json package = {{"type", "OfflinePackage"},
                              {"Id", "marker-offline"},
                              {"Name", "Offline copy"},
                              {"DeviceUrls", Json::array({{{"Device", "android"},
                                                           {"Url", "{files}packages/swings-android.zip"}}})},
                              {"ThumbnailUrl", "{files}models/cube-thumbnail.png"},
                              {"Behaviors", Json::array({hide})}};
        Json& contents = trigger["Contents"];
        contents.insert(contents.begin() + 2, package);
    }
    std::ofstream(file) << record.dump(2);
}

TEST(ContentJourney, TheMarkerShowsItsModelItsHostedVideoAndWhatItsOfflinePackageDoes) {
    Journey journey;
    AddOfflinePackageToTheMarker(journey);
    ASSERT_TRUE(LookAt(journey, "marker", "marker-external")) << journey.Errors();
    const Json objects = journey.Objects();
    const auto external = Journey::ScreenOf(objects, "marker-external");
    const auto cube = Journey::ScreenOf(objects, "Cube");
    ASSERT_TRUE(external && cube);
    const Image screen = journey.Shot("marker-kinds");
    // The hosted clip is a blue field with a ball.
    const auto field = MeanColour(screen, external->first, external->second - 10, 4);
    EXPECT_GT(field[2], field[0] + 60) << field[0] << " " << field[1] << " " << field[2];

    // The model's own colours: from above, its sky-blue top, and its sides, orange-red on one pair
    // and yellow on the other (the cube that stands in for a failed model has one grey).
    const int top = Count(screen, cube->first, cube->second, 45, 45,
                          [](int r, int g, int b) { return b > 150 && b > r + 60 && g > r + 20; });
    const int sides = Count(screen, cube->first, cube->second, 45, 45, [](int r, int g, int b) {
        const bool orange = r > 150 && r > g + 60 && r > b + 80;
        const bool yellow = r > 150 && g > 120 && r > b + 90;
        return orange || yellow;
    });
    EXPECT_GT(top, 800) << "the model's top";
    EXPECT_GT(sides, 600) << "the model's sides";

    // The offline package loaded (the model and the video after it did) and drew nothing, but its
    // behaviour has hidden the caption: none of its dark green letters.
    const auto offline = Journey::Find(objects, "marker-offline");
    ASSERT_TRUE(offline) << "shown, with nothing in it";
    EXPECT_EQ((*offline)["components"].dump().find("Renderer"), std::string::npos) << offline->dump();
    for (const Json& object : objects) {
        EXPECT_EQ(object.value("path", std::string()).find("marker-offline/"), std::string::npos)
            << "nothing under the offline package: " << object.dump();
    }
    const auto caption = Journey::ScreenOf(objects, "marker-caption");
    ASSERT_TRUE(caption) << "the caption's object is there, only hidden";
    const int letters = Count(screen, caption->first, caption->second, 110, 25, [](int r, int g, int b) {
        // The caption's colour is (20, 107, 59).
        return r < 70 && g > 70 && g < 150 && g > r + 40 && g > b + 25;
    });
    EXPECT_LT(letters, 15) << "the caption is hidden";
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
