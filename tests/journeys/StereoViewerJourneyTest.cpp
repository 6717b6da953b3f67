#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

bool Has(const Json& objects, const std::string& name) {
    return Journey::Find(objects, name).has_value();
}

bool ShowsText(const Json& objects, const std::string& text) {
    for (const Json& object : objects) {
        if (object.value("active", false) && object.value("text", "").find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// The card's mission notices, which lie over the viewer's button while they show.
bool ShowsMissionNotice(const Json& objects) {
    return ShowsText(objects, "Mission step completed") || ShowsText(objects, "Mission completed");
}

/// The card's button is tapped by looking at it: in the viewer, a gaze that rests on it for two
/// seconds replaces the card's content as a tap does. The viewer's button turns the mode off.
TEST(StereoViewerJourney, AGazeThatRestsOnTheCardClicksIt) {
    Journey journey;
    // The card offers the stereo viewer.
    journey.AddTriggerBehaviour("tasks.json", "tasks",
                                {{"Name", "CardboardCamera"}, {"Arguments", Json::array()}});
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("tasks", "tasks-button")) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Has(objects, "CardboardButton") && !ShowsMissionNotice(objects); },
        900))
        << "no viewer button: " << journey.Errors();
    journey.Shot("stereo-button");

    ASSERT_TRUE(journey.Do("click CardboardButton").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil([](const Json& objects) { return Has(objects, "RightCamera"); }, 60))
        << "the viewer did not come on: " << journey.Errors();
    journey.Do("step 30");
    journey.Shot("stereo-gazing");
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Has(objects, "tasks-done") && !Has(objects, "tasks-button"); }, 900))
        << "the gaze did not click the card: " << journey.Errors();
    journey.Settle();
    journey.Do("step 30");
    journey.Shot("stereo-clicked");

    ASSERT_TRUE(journey.StepUntil([](const Json& objects) { return !ShowsMissionNotice(objects); }, 900));
    ASSERT_TRUE(journey.Do("click CardboardButton").value("ok", false)) << journey.Errors();
    EXPECT_TRUE(journey.StepUntil([](const Json& objects) { return !Has(objects, "RightCamera"); }, 60))
        << "the viewer stayed on: " << journey.Errors();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
