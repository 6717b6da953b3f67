#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace korvel::testing {
namespace {

/// The task card alone in front of the camera: no other print of the room comes into view and
/// takes its place.
Journey::Options TaskCardCamera() {
    Journey::Options options;
    options.camera = std::string(KORVEL_SAMPLES) + "/datasets/korvel-samples/tasks.jpg";
    return options;
}

/// The task card's campaign: a picture that, a second after it shows, brings a note from another
/// trigger, and that a tap replaces with the next step's content, keeping the note.
TEST(CampaignActionsJourney, ADelayBringsANoteAndATapReplacesTheCardsContent) {
    Journey journey(TaskCardCamera());
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::ScreenOf(objects, "tasks-button").has_value(); }, 900))
        << "the card's picture never came: " << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::Find(objects, "tasks-extra").has_value(); }, 300))
        << "the delay brought no note: " << journey.Errors();
    journey.Settle();
    journey.Do("step 60");
    journey.Shot("tasks-before-tap");

    const auto button = Journey::ScreenOf(journey.Objects(), "tasks-button");
    ASSERT_TRUE(button);
    journey.Do("tap " + std::to_string(button->first) + " " + std::to_string(button->second));
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) {
            return Journey::Find(objects, "tasks-done").has_value() &&
                   !Journey::Find(objects, "tasks-button").has_value();
        },
        600))
        << "the tap did not replace the card's content: " << journey.Errors();
    EXPECT_TRUE(Journey::Find(journey.Objects(), "tasks-extra").has_value()) << "the note is kept";
    journey.Do("step 30");
    journey.Shot("tasks-after-tap");
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// The task card's mission of three steps: finding the card, the step its tap brings, and the
/// bonus that the missions page loads. The progress outlives a restart of the app, the page shows
/// it, and once the mission is complete its reward is claimed there, once.
TEST(CampaignActionsJourney, AMissionIsCompletedOverThreeStepsWithARestartBetweenThenClaimed) {
    Journey journey(TaskCardCamera());
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Mission step completed: Found the card", 900)) << journey.Errors();
    EXPECT_FALSE(journey.StepUntilText("Mission completed!", 60)) << "one step of three";
    // Back sends the notice away, so that the next one shows at once.
    journey.Do("back");
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::ScreenOf(objects, "tasks-button").has_value(); }, 300))
        << journey.Errors();
    journey.Settle();
    const auto button = Journey::ScreenOf(journey.Objects(), "tasks-button");
    ASSERT_TRUE(button);
    journey.Do("tap " + std::to_string(button->first) + " " + std::to_string(button->second));
    ASSERT_TRUE(journey.StepUntilText("Mission step completed: Took the next step", 600)) << journey.Errors();
    EXPECT_FALSE(journey.StepUntilText("Mission completed!", 10)) << "two steps of three";
    ASSERT_EQ(journey.Quit(), 0) << journey.Errors();

    // After a restart the missions page, opened from the dashboard's tab, shows two thirds done,
    // no reward yet, and the mission's own button to the bonus.
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    journey.Settle();
    ASSERT_TRUE(journey.Do("click Dashboard").value("ok", false)) << journey.Errors();
    journey.Do("step 10");
    ASSERT_TRUE(journey.Do("click Missions").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("66% Completed", 120)) << journey.Errors();
    journey.Settle();
    journey.Shot("missions-two-of-three");
    EXPECT_FALSE(journey.StepUntilText("Claim reward", 10));
    ASSERT_TRUE(journey.Do("click Find the bonus").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Mission step completed: Found the bonus", 900)) << journey.Errors();
    EXPECT_TRUE(journey.StepUntilText("Mission completed! Your reward is waiting.", 10)) << journey.Errors();

    // The page again, after another start: the mission is complete, and its reward is claimed.
    ASSERT_EQ(journey.Quit(), 0) << journey.Errors();
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    journey.Settle();
    ASSERT_TRUE(journey.Do("click Dashboard").value("ok", false)) << journey.Errors();
    journey.Do("step 10");
    ASSERT_TRUE(journey.Do("click Missions").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("100% Completed", 120)) << journey.Errors();
    journey.Settle();
    journey.Shot("missions-completed");
    ASSERT_TRUE(journey.Do("click Claim reward").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Show this at the desk for a sticker.", 60)) << journey.Errors();
    ASSERT_TRUE(journey.Do("click Claim").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) {
            return !Journey::Find(objects, "ClaimButton").has_value() &&
                   !Journey::Find(objects, "ConfirmationPopup").has_value() &&
                   Journey::Find(objects, "MissionEntry").has_value();
        },
        120))
        << "the claimed reward is still offered: " << journey.Errors();
    journey.Shot("missions-claimed");
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// The showcase's daily draw, opened by its link four times: each of the first three loads shows
/// the item of its outcome alone, and the fourth says to come back tomorrow without asking.
TEST(CampaignActionsJourney, ADrawShowsTheItemOfItsOutcomeAndRefusesTheFourthTry) {
    // A still picture with no print in it: the linked content goes on the screen, and no print
    // found on the way takes its place.
    Journey::Options options;
    options.camera = std::string(KORVEL_SAMPLES) + "/backend/files/media/welcome.png";
    Journey journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    const auto shown = [](const Json& objects) {
        std::string names;
        for (const char* name : {"showcase-won", "showcase-lost", "showcase-tomorrow"}) {
            if (Journey::Find(objects, name)) {
                names += names.empty() ? name : std::string(" ") + name;
            }
        }
        return names;
    };
    std::vector<std::string> outcomes;
    for (int load = 0; load < 4; ++load) {
        ASSERT_TRUE(journey.Do("link korvel://Addressable/showcase-draw").value("ok", false))
            << journey.Errors();
        ASSERT_TRUE(journey.StepUntil([&](const Json& objects) { return !shown(objects).empty(); }, 900))
            << "load " << load << ": " << journey.Errors();
        journey.Settle();
        outcomes.push_back(shown(journey.Objects()));
    }
    for (int load = 0; load < 3; ++load) {
        EXPECT_TRUE(outcomes[load] == "showcase-won" || outcomes[load] == "showcase-lost") << outcomes[load];
    }
    // The sample backend's draws come out the same at every start: a win and a loss among them.
    EXPECT_NE(std::find(outcomes.begin(), outcomes.begin() + 3, "showcase-won"), outcomes.begin() + 3);
    EXPECT_NE(std::find(outcomes.begin(), outcomes.begin() + 3, "showcase-lost"), outcomes.begin() + 3);
    EXPECT_EQ(outcomes[3], "showcase-tomorrow");
    journey.Shot("draw-fourth-try");
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// The showcase's emitter, opened by its link: its eight copies are released and keep flying.
TEST(CampaignActionsJourney, AnEmitterOpenedByALinkReleasesItsCopies) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    // Away from the prints: one found would take the linked content's place.
    ASSERT_TRUE(journey.Do("look floor").value("ok", false));
    journey.Do("step 60");
    ASSERT_TRUE(journey.Do("link korvel://Addressable/showcase-emitter").value("ok", false))
        << journey.Errors();
    ASSERT_TRUE(journey.PlaceInPlayground()) << journey.Errors();
    const auto copies = [](const Json& objects) {
        int count = 0;
        for (const Json& object : objects) {
            const Json components = object.value("components", Json::array());
            for (const Json& component : components) {
                count += component == "FlyingObjectScript" ? 1 : 0;
            }
        }
        return count;
    };
    ASSERT_TRUE(journey.StepUntil([&](const Json& objects) { return copies(objects) == 8; }, 900))
        << journey.Errors();
    journey.Do("step 240");
    journey.Shot("emitter-badges");
    EXPECT_EQ(copies(journey.Objects()), 8);
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// The showcase's throw, opened by its link: a second after it shows, the ball flies into the
/// goal, and the collision brings the cheer.
TEST(CampaignActionsJourney, ACollisionOfTheThrownBallBringsTheCheer) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.Do("look floor").value("ok", false));
    journey.Do("step 60");
    ASSERT_TRUE(journey.Do("link korvel://Addressable/showcase-throw").value("ok", false))
        << journey.Errors();
    ASSERT_TRUE(journey.PlaceInPlayground()) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::Find(objects, "showcase-goal").has_value(); }, 900))
        << journey.Errors();
    EXPECT_FALSE(Journey::Find(journey.Objects(), "showcase-hit")) << "no cheer before the hit";
    ASSERT_TRUE(journey.StepUntilText("Hit!", 600))
        << "the ball's collision fired nothing: " << journey.Errors();
    const auto centre = Journey::ScreenOf(journey.Objects(), "showcase-hit");
    ASSERT_TRUE(centre);
    // The cheer's yellow letters stand over the middle of their text box.
    const Image shot = journey.Shot("throw-hit");
    double letters = 0, sumX = 0;
    for (int y = std::max(0, centre->second - 40); y < std::min(shot.height, centre->second + 40); ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* pixel = shot.Row(y) + static_cast<std::size_t>(x) * 4;
            if (pixel[0] > 200 && pixel[1] > 170 && pixel[2] < 110) {
                ++letters;
                sumX += x;
            }
        }
    }
    ASSERT_GT(letters, 100) << "no letters near the text box";
    EXPECT_NEAR(sumX / letters, centre->first, 20);
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// The coloured-in page on the wall: the box above it takes its colours from the camera picture,
/// each visible side the colour of its own region of the page, neither mirrored nor swapped.
TEST(CampaignActionsJourney, TheColouringPagesRegionsColourTheSidesOfItsBox) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("colouring", "side-top")) << journey.Errors();
    // Captured half a second after it starts, then revealed by a wipe of a second.
    journey.Settle();
    journey.Do("step 180");
    const Json objects = journey.Objects();
    const Image shot = journey.Shot("colouring-box");

    // The page's regions as coloured in; seen from below the page, the box (turned by 45 degrees)
    // shows its top, its front and its right side.
    const struct {
        const char* region;
        std::array<double, 3> colour;
    } regions[] = {{"back", {240, 200, 30}},
                   {"left", {220, 40, 40}},
                   {"top", {150, 60, 190}},
                   {"right", {40, 80, 220}},
                   {"front", {40, 170, 60}}};
    const auto nearestRegion = [&](const std::array<double, 4>& seen) {
        std::string nearest;
        double best = 1e9;
        for (const auto& region : regions) {
            double distance = 0;
            for (int c = 0; c < 3; ++c) {
                distance += (seen[c] - region.colour[c]) * (seen[c] - region.colour[c]);
            }
            if (distance < best) {
                best = distance;
                nearest = region.region;
            }
        }
        return nearest;
    };
    for (const char* side : {"top", "front", "right"}) {
        SCOPED_TRACE(side);
        const auto centre = Journey::ScreenOf(objects, std::string("side-") + side);
        ASSERT_TRUE(centre);
        const std::array<double, 4> seen = MeanColour(shot, centre->first, centre->second, 8);
        EXPECT_EQ(nearestRegion(seen), side) << "at " << centre->first << ", " << centre->second << ": "
                                             << seen[0] << " " << seen[1] << " " << seen[2];
    }
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
