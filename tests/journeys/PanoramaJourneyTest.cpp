#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace korvel::testing {
namespace {

/// What a pixel of the sample panorama shows: its compass quarters (ahead red with N, right green
/// with E, behind blue with S, left yellow with W), the sky and the floor, a letter (white) and the
/// magenta dot at each letter's upper right.
enum class Seen { Other, North, East, South, West, Sky, Floor, Letter, Dot };

Seen Classify(const std::uint8_t* p) {
    const int r = p[0], g = p[1], b = p[2];
    if (r > 200 && b > 200 && g < 110) {
        return Seen::Dot;
    }
    if (r > 230 && g > 230 && b > 230) {
        return Seen::Letter;
    }
    if (b > 200 && g > 190 && r < 190) {
        return Seen::Sky;
    }
    if (r > 180 && g > 150 && b > 90 && b < 170 && r - b > 50) {
        return Seen::Floor;
    }
    if (r > 180 && g > 160 && b < 100) {
        return Seen::West;
    }
    if (r > 150 && g < 110 && b < 110) {
        return Seen::North;
    }
    if (g > 140 && r < 110 && b < 130) {
        return Seen::East;
    }
    if (b > 170 && r < 110 && g < 150) {
        return Seen::South;
    }
    return Seen::Other;
}

const char* Name(Seen seen) {
    static constexpr std::array<const char*, 9> names = {"other", "N",     "E",      "S",  "W",
                                                         "sky",   "floor", "letter", "dot"};
    return names[static_cast<std::size_t>(seen)];
}

/// A screenshot read as the panorama's marks.
struct View {
    std::array<int, 9> counts{};
    /// Centroids of the letters' and the dots' pixels, screenshot pixels from the top-left.
    double letterX = 0, letterY = 0, dotX = 0, dotY = 0;

    /// Rows between the scanner's bars, whose white icons and shades are not the panorama.
    static constexpr int Top = 170;
    static constexpr int Bottom = 760;

    explicit View(const Image& shot) {
        for (int y = Top; y < std::min(Bottom, shot.height); ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const Seen seen = Classify(shot.Row(y) + x * 4);
                ++counts[static_cast<std::size_t>(seen)];
                if (seen == Seen::Letter) {
                    letterX += x;
                    letterY += y;
                } else if (seen == Seen::Dot) {
                    dotX += x;
                    dotY += y;
                }
            }
        }
        letterX /= std::max(1, Count(Seen::Letter));
        letterY /= std::max(1, Count(Seen::Letter));
        dotX /= std::max(1, Count(Seen::Dot));
        dotY /= std::max(1, Count(Seen::Dot));
    }
    int Count(Seen seen) const { return counts[static_cast<std::size_t>(seen)]; }
    /// The compass quarter that fills most of the screen.
    Seen Quarter() const {
        Seen most = Seen::North;
        for (Seen seen : {Seen::East, Seen::South, Seen::West}) {
            most = Count(seen) > Count(most) ? seen : most;
        }
        return most;
    }
    /// The letter's dot at its upper right, as in the picture: neither mirrored nor upturned.
    bool DotAtUpperRight() const {
        return Count(Seen::Dot) > 50 && Count(Seen::Letter) > 200 && dotX > letterX + 10 &&
               dotY < letterY - 10;
    }
    std::string Describe() const {
        std::string text;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            text += std::string(Name(static_cast<Seen>(i))) + " " + std::to_string(counts[i]) + ", ";
        }
        return text + "letter at " + std::to_string(static_cast<int>(letterX)) + "," +
               std::to_string(static_cast<int>(letterY)) + ", dot at " +
               std::to_string(static_cast<int>(dotX)) + "," + std::to_string(static_cast<int>(dotY));
    }
};

/// A trigger of one panorama, a video or a still picture: the compass room that the build makes.
void ServeCompass(Journey& journey, bool video) {
    Json panorama = {{"type", video ? "PanoramaVideo" : "PanoramaImage"},
                     {"Id", "compass"},
                     {"Name", "Compass"},
                     {"Transform", {{"Scale", {{"X", 1}, {"Y", 1}, {"Z", 1}}}}}};
    if (video) {
        panorama["VideoUrl"] = "{files}media/pano";
        panorama["Loop"] = true;
    } else {
        panorama["ImageUrl"] = "{files}media/sky.jpg";
    }
    ASSERT_TRUE(journey.ServeCampaign("compass", {{"compass", Json::array({panorama})}}));
}

/// Steps, a few frames at a time, until the screen shows what `wanted` accepts; the last view.
View StepUntilSeen(Journey& journey, const std::string& name, const std::function<bool(const View&)>& wanted,
                   int frames = 600) {
    View view(journey.Shot(name));
    for (int stepped = 0; stepped < frames && !wanted(view); stepped += 20) {
        journey.Do("step 20");
        view = View(journey.Shot(name));
    }
    return view;
}

void OpenCompass(Journey& journey, bool video) {
    ServeCompass(journey, video);
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.Do("link korvel://Addressable/compass").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::Find(objects, "GyroCamera").has_value(); }, 900))
        << "the panorama never took the view: " << journey.Errors();
}

/// Turning the phone turns the view through the gyroscope: ahead is north, to the left west,
/// straight down the floor; each letter upright and unmirrored.
TEST(PanoramaJourney, TheGyroscopeTurnsThePanoramaTheRightWayRound) {
    Journey journey;
    ASSERT_NO_FATAL_FAILURE(OpenCompass(journey, true));

    struct Turn {
        const char* look;
        Seen quarter;
    };
    for (const Turn& turn : {Turn{"soccer", Seen::North}, Turn{"cloud", Seen::West}}) {
        SCOPED_TRACE(turn.look);
        ASSERT_TRUE(journey.Do(std::string("look ") + turn.look).value("ok", false)) << journey.Errors();
        const View view =
            StepUntilSeen(journey, std::string("panorama-gyro-") + turn.look, [&](const View& seen) {
                return seen.Quarter() == turn.quarter && seen.DotAtUpperRight();
            });
        EXPECT_EQ(view.Quarter(), turn.quarter) << view.Describe();
        EXPECT_TRUE(view.DotAtUpperRight()) << view.Describe();
    }
    ASSERT_TRUE(journey.Do("look floor").value("ok", false)) << journey.Errors();
    // Steeply down: the floor fills more of the view than any quarter, and no sky shows.
    const View down = StepUntilSeen(journey, "panorama-gyro-floor", [](const View& seen) {
        return seen.Count(Seen::Floor) > seen.Count(seen.Quarter()) && seen.Count(Seen::Sky) == 0;
    });
    EXPECT_GT(down.Count(Seen::Floor), down.Count(down.Quarter())) << down.Describe();
    EXPECT_EQ(down.Count(Seen::Sky), 0) << down.Describe();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// Without a gyroscope the view starts level, looking north; a finger dragged to the right drags
/// the picture with it, so west comes into view. The still panorama, as the video above.
TEST(PanoramaJourney, WithoutAGyroscopeASwipeTurnsThePanoramaTheRightWayRound) {
    Journey::Options options;
    options.device = R"({"gyroscope": false})";
    Journey journey(options);
    ASSERT_NO_FATAL_FAILURE(OpenCompass(journey, false));

    const View ahead = StepUntilSeen(journey, "panorama-swipe-ahead", [](const View& seen) {
        return seen.Quarter() == Seen::North && seen.DotAtUpperRight();
    });
    EXPECT_EQ(ahead.Quarter(), Seen::North) << ahead.Describe();
    EXPECT_TRUE(ahead.DotAtUpperRight()) << ahead.Describe();
    // Level: the letter on the horizon in the middle of the screen, the sky above it.
    EXPECT_NEAR(ahead.letterX, 270, 30) << ahead.Describe();
    EXPECT_NEAR(ahead.letterY, 480, 30) << ahead.Describe();
    EXPECT_GT(ahead.Count(Seen::Sky), 1000) << ahead.Describe();

    // 0.15 degrees a pixel: two drags of 300 pixels turn the view by a quarter.
    for (int drag = 0; drag < 2; ++drag) {
        for (int x = 120; x <= 420; x += 30) {
            journey.Do("touch " + std::to_string(x) + " 600");
        }
        journey.Do("release");
    }
    const View left = StepUntilSeen(journey, "panorama-swipe-left", [](const View& seen) {
        return seen.Quarter() == Seen::West && seen.DotAtUpperRight();
    });
    EXPECT_EQ(left.Quarter(), Seen::West) << left.Describe();
    EXPECT_TRUE(left.DotAtUpperRight()) << left.Describe();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
