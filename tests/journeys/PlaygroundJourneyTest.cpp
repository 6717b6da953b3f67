#include "Journey.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace korvel::testing {
namespace {

/// An object's world position and scale from a dump.
struct Pose {
    double x = 0, y = 0, z = 0, scale = 0;
};
std::optional<Pose> PoseOf(const Json& objects, const std::string& name) {
    const auto found = Journey::Find(objects, name);
    if (!found) {
        return std::nullopt;
    }
    const Json& p = (*found)["position"];
    return Pose{p[0].get<double>(), p[1].get<double>(), p[2].get<double>(),
                (*found)["scale"][0].get<double>()};
}
double Distance(const Pose& a, const Pose& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

/// A link to content that opens in the playground, with the phone looking at the floor.
Journey::Options PlaygroundLink(std::string device = {}) {
    Journey::Options options;
    options.link = "korvel://Addressable/place";
    options.device = std::move(device);
    return options;
}

TEST(PlaygroundJourney, ContentIsPlacedOnTheFloorHandledThroughTheToolboxAndDeleted) {
    Journey journey(PlaygroundLink());
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.Do("look floor").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();

    // The floor is found and the cube has loaded (on the asset workers, which a loaded machine
    // slows against the frames): the grid and the tap hint show.
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::Find(objects, "TapToPlace").has_value(); }, 1800))
        << journey.Errors();
    EXPECT_FALSE(Journey::Find(journey.Objects(), "ScanGround").has_value()) << "one hint at a time";
    EXPECT_TRUE(Journey::Find(journey.Objects(), "PlaygroundReticle").has_value());
    const Image grid = journey.Shot("playground-grid");
    const auto lines = MeanColour(grid, 270, 700, 40);
    EXPECT_GT(lines[0] + lines[1] + lines[2], 0) << "the floor is drawn";

    ASSERT_TRUE(journey.Do("tap 270 480").value("ok", false));
    journey.Do("step 60");
    Json objects = journey.Objects();
    const auto placed = PoseOf(objects, "place-cube");
    ASSERT_TRUE(placed) << "the tap placed the cube";
    EXPECT_NEAR(placed->scale, 0.3, 0.01) << "it has grown in to its size";
    EXPECT_NEAR(placed->y, 0.15, 0.01) << "standing on the floor";
    EXPECT_FALSE(Journey::Find(objects, "TapToPlace").has_value());
    EXPECT_FALSE(Journey::Find(objects, "PlaygroundReticle").has_value());
    journey.Shot("playground-placed");

    // Walking to the table and back leaves it where it was.
    journey.Do("look table");
    journey.Do("step 90");
    journey.Do("look floor");
    journey.Do("step 90");
    objects = journey.Objects();
    const auto after = PoseOf(objects, "place-cube");
    ASSERT_TRUE(after);
    EXPECT_LT(Distance(*placed, *after), 1e-3) << "it stays put";

    // Held, it is selected and the toolbox shows; the finger drags it.
    const auto cube = Journey::ScreenOf(objects, "place-cube");
    ASSERT_TRUE(cube);
    const auto [cx, cy] = *cube;
    journey.Do(fmt::format("touch {} {}", cx, cy));
    journey.Do("step 25");
    for (int dx = 30; dx <= 90; dx += 30) {
        journey.Do(fmt::format("touch {} {}", cx + dx, cy));
    }
    journey.Do("release");
    journey.Do("step 2");
    objects = journey.Objects();
    EXPECT_TRUE(Journey::Find(objects, "Delete").has_value()) << "the toolbox shows";
    const auto dragged = PoseOf(objects, "place-cube");
    ASSERT_TRUE(dragged);
    EXPECT_GT(Distance(*after, *dragged), 0.1) << "dragged along the floor";
    EXPECT_NEAR(dragged->y, after->y, 1e-3);

    // Two fingers spread and turn: larger and twisted, never gone.
    journey.Do("touch 200 600 340 600");
    journey.Do("touch 190 590 350 610");
    journey.Do("touch 170 580 370 620");
    journey.Do("touch 270 600 270 600");
    journey.Do("touch 150 570 390 630");
    journey.Do("release");
    journey.Do("step 5");
    objects = journey.Objects();
    const auto pinched = PoseOf(objects, "place-cube");
    ASSERT_TRUE(pinched);
    EXPECT_GT(pinched->scale, dragged->scale * 1.3) << "the pinch enlarged it, past fingers meeting";
    journey.Shot("playground-toolbox");

    // The delete tool asks, and Delete removes it.
    ASSERT_TRUE(journey.Do("click Delete").value("ok", false)) << journey.Errors();
    journey.Do("step 10");
    ASSERT_TRUE(journey.Do("click Delete").value("ok", false)) << journey.Errors();
    journey.Do("step 10");
    EXPECT_FALSE(Journey::Find(journey.Objects(), "place-cube").has_value()) << "deleted";

    // Back leaves the playground for a scanner that recognises prints again.
    journey.Do("back");
    journey.Do("step 10");
    ASSERT_TRUE(journey.Do("click Return").value("ok", false)) << journey.Errors();
    journey.Do("step 30");
    EXPECT_FALSE(Journey::Find(journey.Objects(), "Playground").has_value());
    ASSERT_TRUE(journey.Do("look poster").value("ok", false));
    EXPECT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::Find(objects, "poster-image").has_value(); }, 900))
        << "the scanner recognises again: " << journey.Errors();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

TEST(PlaygroundJourney, WithoutAnArServiceTheContentGoesOnTheScreenWithTheHint) {
    Journey journey(PlaygroundLink(R"({"arService": false})"));
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.Do("look floor").value("ok", false)) << journey.Errors();
    // The onboarding first offers to install the service; the user goes on without it.
    journey.Do("step 30");
    ASSERT_TRUE(journey.Do("click Skip").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::Find(objects, "place-cube").has_value(); }, 900))
        << journey.Errors();
    EXPECT_TRUE(journey.StepUntilText("AR service", 60)) << "the hint tells the AR service is missing";
    const Json objects = journey.Objects();
    EXPECT_FALSE(Journey::Find(objects, "Playground").has_value());
    const auto cube = Journey::ScreenOf(objects, "place-cube");
    ASSERT_TRUE(cube);
    EXPECT_TRUE(cube->first > 0 && cube->first < 540 && cube->second > 0 && cube->second < 960)
        << "on the screen: " << cube->first << " " << cube->second;
    journey.Shot("playground-without-service");
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
