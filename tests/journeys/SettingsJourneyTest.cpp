/*
 * Drives the app through its settings page twice within one journey: the first run turns two
 * switches off and drags the cache limit, the second reads the same three values back. All checks
 * go through the JSON object dump, which the helpers search by path, so a dump must be taken
 * afresh after each change. The limit text read at the end of the first run is carried over as the
 * expected value for the second, so the run must quit and start on the same journey object.
 */
#include "Journey.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

/// Whether the switch of the settings section `section` shows on (its check is in view).
bool SwitchOn(const Json& objects, const std::string& section) {
    // The first path that matches decides. An object that is not in the dump gives false, the same
    // answer as a switch that is off.
    for (const Json& object : objects) {
        const std::string path = object.value("path", "");
        // "Switch/Check" is 12 characters long; the size test comes first because a shorter path
        // would wrap the unsigned subtraction.
        if (path.find("SettingsView/Content/" + section) != std::string::npos && path.size() > 12 &&
            path.substr(path.size() - 12) == "Switch/Check") {
            return object.value("active", false);
        }
    }
    return false;
}

// Matches on the end of the path and, unlike the switch lookup, ignores whether the object is
// active.
std::string TextOf(const Json& objects, const std::string& pathEnd) {
    for (const Json& object : objects) {
        const std::string path = object.value("path", "");
        if (path.size() >= pathEnd.size() && path.substr(path.size() - pathEnd.size()) == pathEnd) {
            return object.value("text", "");
        }
    }
    return "";
}

// Tries up to three times and ignores the click replies, since only the view's presence counts. If
// the view is already there, nothing is clicked.
bool OpenSettings(Journey& journey) {
    for (int tries = 0; tries < 3 && !Journey::Find(journey.Objects(), "SettingsView"); ++tries) {
        journey.Do("click Dashboard");
        journey.Do("step 5");
        journey.Do("click Settings");
        journey.Do("step 10");
    }
    return Journey::Find(journey.Objects(), "SettingsView").has_value();
}

/// The hint and notification switches and the cache limit keep what the user chose across a
/// restart of the app.
TEST(SettingsJourney, EverySettingSurvivesARestart) {
    Journey::Options options;
    options.camera = std::string(KORVEL_SAMPLES) + "/backend/files/media/welcome.png";
    Journey journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(OpenSettings(journey)) << journey.Errors();
    Json objects = journey.Objects();
    EXPECT_TRUE(SwitchOn(objects, "General")) << "hints start on";
    EXPECT_TRUE(SwitchOn(objects, "Notifications")) << "a consent never asked shows on";
    const auto hints = Journey::ScreenOf(objects, "Switch");
    ASSERT_TRUE(hints);
    ASSERT_TRUE(journey.Do(fmt::format("tap {} {}", hints->first, hints->second)).value("ok", false));
    journey.Do("step 5");
    // The cache limit: the slider's handle dragged to the left and let go.
    objects = journey.Objects();
    const std::string limitBefore = TextOf(objects, "Cache/Limit");
    const auto handle = Journey::ScreenOf(objects, "Handle");
    ASSERT_TRUE(handle);
    // Seven touches 20 pixels apart, the first on the handle itself: from x = 300 they run 300,
    // 280, down to 180.
    for (int x = handle->first; x >= handle->first - 120; x -= 20) {
        journey.Do(fmt::format("touch {} {}", x, handle->second));
    }
    journey.Do("release");
    journey.Do("step 5");
    const std::string limitAfter = TextOf(journey.Objects(), "Cache/Limit");
    EXPECT_NE(limitAfter, limitBefore) << "the drag changed the limit";

    // The notification switch, at the end of the page: scrolled into view first.
    for (int y = 800; y >= 200; y -= 30) {
        // The finger moves up from 800 to 200 in 21 touches, which pulls the end of the page into
        // view.
        journey.Do(fmt::format("touch 270 {}", y));
    }
    journey.Do("release");
    // The switch's position is read only after these frames, because the tap below relies on fixed
    // coordinates.
    journey.Do("step 90");
    std::optional<std::pair<int, int>> consent;
    for (const Json& object : journey.Objects()) {
        // Switches share one name, so the path tells them apart; were several to match, the last
        // would win.
        if (object.value("name", "") == "Switch" && object.value("active", false) &&
            object.value("path", "").find("Notifications") != std::string::npos) {
            consent = std::pair{static_cast<int>(object["screen"][0].get<double>()),
                                static_cast<int>(object["screen"][1].get<double>())};
        }
    }
    ASSERT_TRUE(consent);
    ASSERT_TRUE(journey.Do(fmt::format("tap {} {}", consent->first, consent->second)).value("ok", false));
    journey.Do("step 5");
    objects = journey.Objects();
    EXPECT_FALSE(SwitchOn(objects, "General"));
    EXPECT_FALSE(SwitchOn(objects, "Notifications"));
    journey.Shot("settings-changed");
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();

    // No onboarding is passed this time, only 30 steps before the settings are opened.
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    journey.Do("step 30");
    ASSERT_TRUE(OpenSettings(journey)) << journey.Errors();
    objects = journey.Objects();
    EXPECT_FALSE(SwitchOn(objects, "General")) << "hints stay off";
    EXPECT_FALSE(SwitchOn(objects, "Notifications")) << "the opt-out stays";
    EXPECT_EQ(TextOf(objects, "Cache/Limit"), limitAfter) << "the cache limit stays";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
