#include "Journey.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace korvel::testing {
namespace {

/// The text an active object shows, or "" (the first of that name whose path ends in `path`).
std::string TextOf(const Json& objects, const std::string& path) {
    for (const Json& object : objects) {
        const std::string at = object.value("path", "");
        if (object.value("active", false) && at.size() >= path.size() &&
            at.compare(at.size() - path.size(), path.size(), path) == 0) {
            return object.value("text", "");
        }
    }
    return {};
}

/// World y (depth: towards the wall) of an active object.
std::optional<double> DepthOf(const Json& objects, const std::string& name) {
    const auto found = Journey::Find(objects, name);
    if (!found) {
        return std::nullopt;
    }
    return (*found)["position"][1].get<double>();
}

/// The penalty print in the room: the game stands on the pitch out from the wall, and is played
/// by real swipes over real physics. The keeper's chance is the game's own seeded stream, so the
/// same swipes meet the same saves every time.
class PenaltyJourney : public ::testing::Test {
public:
    bool Open() {
        return journey.LookUntilShown("soccer", "Ball", 1200) && journey.Settle() &&
               journey.Do("step 60").value("ok", false);
    }

    /// A swipe up from below the ball: seven samples a frame apart, `dx`, `dy` pixels in all, then
    /// the finger lifts. Then the flight, and the wait until the ball is back on its spot.
    void Kick(int dx, int dy, const std::function<void()>& inFlight = {}) {
        for (int i = 0; i <= 6; ++i) {
            journey.Do(fmt::format("touch {} {}", 270 + dx * i / 6, 780 + dy * i / 6));
        }
        journey.Do("release");
        journey.Do("step 12");
        if (inFlight) {
            inFlight();
        }
        journey.Do("step 130");
    }

    Journey journey;
};

TEST_F(PenaltyJourney, ScoresIsSavedHitsTheBarWearsAPropEndsAndKeepsTheBestScore) {
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(Open()) << "the game never came: " << journey.Errors();
    Json objects = journey.Objects();
    EXPECT_EQ(TextOf(objects, "Display/GoalCount"), "0");
    EXPECT_EQ(TextOf(objects, "Display/BestScore"), "Paras: 0");
    EXPECT_TRUE(Journey::Find(objects, "Hint").has_value()) << "the first-time hint";
    journey.Shot("penalty-start");

    // A weak swipe rolls the ball into the keeper, and it stops there.
    const double keeperLine = DepthOf(objects, "Keeper").value_or(0);
    double nearest = 1;
    Kick(0, -30, [&] {
        for (int frame = 0; frame < 60; frame += 6) {
            if (const auto depth = DepthOf(journey.Objects(), "Ball")) {
                nearest = std::min(nearest, *depth);
            }
            if (frame == 30) {
                journey.Shot("penalty-saved");
            }
            journey.Do("step 6");
        }
    });
    EXPECT_GT(nearest, keeperLine) << "the ball never got past the keeper";
    objects = journey.Objects();
    EXPECT_EQ(TextOf(objects, "Display/GoalCount"), "0") << "saved";
    EXPECT_FALSE(Journey::Find(objects, "Hint").has_value()) << "the first kick dismissed the hint";

    // A hard swipe to the left corner beats the keeper; the first goal earns the cap.
    Kick(-60, -140, [&] { EXPECT_GT(journey.Do("sound").value("peak", 0.0), 0.01) << "the kick is heard"; });
    objects = journey.Objects();
    EXPECT_EQ(TextOf(objects, "Display/GoalCount"), "1");
    EXPECT_NE(TextOf(objects, "PrizePopup/Description").find("Ensimmäinen maali"), std::string::npos);
    // The popup hides what lies under it: the row of miss balls does not show through.
    const auto miss = Journey::ScreenOf(objects, "Miss2");
    ASSERT_TRUE(miss);
    const Image prize = journey.Shot("penalty-prize");
    int showingThrough = 0;
    for (int y = miss->second - 15; y <= miss->second + 15; ++y) {
        for (int x = miss->first - 15; x <= miss->first + 15; ++x) {
            const std::uint8_t* pixel = prize.Row(y) + static_cast<std::size_t>(x) * 4;
            showingThrough += *std::max_element(pixel, pixel + 3) > 36 ? 1 : 0;
        }
    }
    EXPECT_EQ(showingThrough, 0);
    ASSERT_TRUE(journey.Do("click Pue päälle").value("ok", false)) << journey.Errors();
    journey.Do("step 5");
    objects = journey.Objects();
    EXPECT_TRUE(Journey::Find(objects, "Cap").has_value()) << "the keeper wears the cap";
    EXPECT_FALSE(Journey::Find(objects, "PrizePopup").has_value());

    // The hardest swipe, a little right, rings the crossbar (and drops in): the scarf.
    Kick(40, -150);
    objects = journey.Objects();
    EXPECT_NE(TextOf(objects, "PrizePopup/Description").find("Ylärima"), std::string::npos) << "the crossbar";
    EXPECT_EQ(TextOf(objects, "Display/GoalCount"), "2");
    ASSERT_TRUE(journey.Do("click Sulje").value("ok", false)) << journey.Errors();

    // Wide twice: with the save, the third miss ends the game.
    Kick(160, -120);
    EXPECT_FALSE(Journey::Find(journey.Objects(), "GameOver"));
    Kick(-170, -120);
    ASSERT_TRUE(journey.StepUntilText("Teit ennätyksen!", 60)) << "the game-over view with a new best";
    objects = journey.Objects();
    EXPECT_EQ(TextOf(objects, "GameOver/Score"), "2");
    EXPECT_EQ(TextOf(objects, "GameOver/BestLine"), "Paras tuloksesi: 0") << "the best from before";
    EXPECT_EQ(TextOf(objects, "Display/BestScore"), "Paras: 2");
    journey.Shot("penalty-game-over");
    ASSERT_TRUE(journey.Do("click Pelaa uudelleen").value("ok", false)) << journey.Errors();
    journey.Do("step 5");
    EXPECT_EQ(TextOf(journey.Objects(), "Display/GoalCount"), "0") << "a new game";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();

    // The next run keeps the best score and never shows the hint again.
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    journey.Do("step 30");
    ASSERT_TRUE(journey.Settle()) << journey.Errors();
    ASSERT_TRUE(Open()) << journey.Errors();
    objects = journey.Objects();
    EXPECT_EQ(TextOf(objects, "Display/BestScore"), "Paras: 2");
    EXPECT_FALSE(Journey::Find(objects, "Hint").has_value());
    journey.Shot("penalty-next-run");
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
