/*
 * Checks the rules that decide without looking at siblings: time of day, time period, chance,
 * platform, country and location. A test usually keeps one rule, changes its fields or the
 * surrounding state (clock, device, tracker), and asks again through Decide, which catches an
 * answer given during Init. The server-time rule answers later, so its test subscribes by itself
 * and keeps frames running until the reply arrives.
 */
#include "behaviours/restrictions/RestrictionsFixture.h"

#include "behaviours/restrictions/LocationRestrictions.h"
#include "behaviours/restrictions/SimpleRestrictions.h"
#include "client/Config.h"
#include "platform/Http.h"
#include "platform/LoopbackServer.h"
#include "platform/phone/Device.h"
#include "services/location/LocationTracker.h"

#include <chrono>

namespace Korvel::testing {
namespace {

using namespace Restrictions;

TEST_F(RestrictionsTest, TimeOfDayShowsWithinItsWindowAndAWindowEndingBeforeItStartsRunsPastMidnight) {
    struct Case {
        const char* start[2];
        const char* end[2];
        int hour, minute;
        bool restricted;
    };
    // The start minute is inside the window and the end minute outside: 9:30 shows, 17:00 does
    // not. With 22:00 to 2:00 the window wraps, so 23:30 and 1:00 show while 2:00 and 21:59 do
    // not. Numbers are read leniently ("1.7e1" is 17), and an hour that is no number, such as
    // "nine", leaves the content showing.
    const Case cases[] = {
        {{"9", "30"}, {"17", "0"}, 9, 30, false},
        {{"9", "30"}, {"17", "0"}, 16, 59, false},
        {{"9", "30"}, {"17", "0"}, 9, 29, true},
        {{"9", "30"}, {"17", "0"}, 17, 0, true},
        {{" 9.0 ", "+30"}, {"1.7e1", "0"}, 12, 0, false},
        {{"22", "0"}, {"2", "0"}, 22, 15, false},
        {{"22", "0"}, {"2", "0"}, 23, 30, false},
        {{"22", "0"}, {"2", "0"}, 1, 0, false},
        {{"22", "0"}, {"2", "0"}, 2, 0, true},
        {{"22", "0"}, {"2", "0"}, 21, 59, true},
        {{"10", "0"}, {"10", "30"}, 10, 29, false},
        {{"10", "0"}, {"10", "30"}, 10, 30, true},
        {{"", "0"}, {"2", "0"}, 5, 0, false},
        {{"nine", "0"}, {"17", "0"}, 5, 0, false},
    };
    auto* rule = Add<TimeOfDay>();
    for (const Case& c : cases) {
        rule->StartHour = c.start[0];
        rule->StartMinute = c.start[1];
        rule->EndHour = c.end[0];
        rule->EndMinute = c.end[1];
        // Takes the time as arguments, so the table runs without touching the clock.
        EXPECT_EQ(rule->RestrictedAt(c.hour, c.minute), c.restricted)
            << c.start[0] << ":" << c.start[1] << "-" << c.end[0] << ":" << c.end[1] << " at " << c.hour
            << ":" << c.minute;
    }
    // The answer reads the clock (UTC unless told otherwise).
    rule->StartHour = "9";
    rule->StartMinute = "0";
    rule->EndHour = "10";
    rule->EndMinute = "0";
    // SetUtc moves the clock by the difference to the wanted time, so it can be called repeatedly;
    // 9:45 lies inside the 9 to 10 window and 10:05 after it.
    SetUtc(2026, 6, 1, 9, 45);
    EXPECT_EQ(Decide(*rule), false);
    SetUtc(2026, 6, 1, 10, 5);
    EXPECT_EQ(Decide(*rule), true);
}

TEST_F(RestrictionsTest, TimePeriodShowsStrictlyBetweenItsMomentsAndOnlyAnswersWhenSomeoneListens) {
    auto* rule = Add<TimePeriod>();
    SetUtc(2026, 6, 1, 12, 0);
    // The period's moments are in local time, so the clock's UTC time is converted before they are
    // derived from it.
    const korvel::DateTime now = korvel::Clock::Current().UtcNow().ToLocal();
    rule->StartTime = now.AddSeconds(-60);
    rule->EndTime = now.AddSeconds(60);
    EXPECT_EQ(Decide(*rule), false);
    // A start equal to the present moment is not yet inside the period; the same holds for the end
    // further down.
    rule->StartTime = now;
    EXPECT_EQ(Decide(*rule), true);
    rule->StartTime = now.AddSeconds(-60);
    rule->EndTime = now;
    EXPECT_EQ(Decide(*rule), true);
    rule->Init(); // nobody listening: nothing happens
}

TEST_F(RestrictionsTest, TimePeriodOnServerTimeTakesTheBackendsDateAndHidesWhenItHasNone) {
    korvel::LoopbackServer server;
    server.Routes().Get("/dated/", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", "Tue, 29 Dec 2026 10:00:00 GMT");
        response.set_header("Connection", "close"); // so that the server stops at once
    });
    server.Routes().Get("/undated/", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Connection", "close");
    });
    server.Start();
    // The device's clock is years off: only the backend's time can show the content.
    SetUtc(2031, 1, 1, 0, 0);
    // Converted to local time like the moments in the test above, so the result does not depend on
    // the machine's time zone.
    const korvel::DateTime backend =
        korvel::DateTime::ParseRfc1123("Tue, 29 Dec 2026 10:00:00 GMT")->ToLocal();
    auto* rule = Add<TimePeriod>();
    rule->ServerTime = true;
    rule->StartTime = backend.AddSeconds(-60);
    rule->EndTime = backend.AddSeconds(60);

    // Asks the rule once against the given backend and waits for its reply. It returns an empty
    // optional if none comes, which equals neither true nor false and so fails the expectation.
    const auto answer = [&](const std::string& apiUrl) {
        Config config;
        config.ApiURL = apiUrl;
        // Installed before Init, because that is when the rule sends its request to the configured
        // address.
        Config::Install(config);
        std::optional<bool> restricted;
        const auto id = rule->GotIsRestricted.Subscribe(
            [&restricted](AbstractRestriction*, bool value) { restricted = value; });
        rule->Init();
        EXPECT_FALSE(restricted) << "the answer waits for the backend";
        // Measured on the steady clock, since the test's own clock is set years ahead and moves
        // only when told to.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!restricted && std::chrono::steady_clock::now() < deadline) {
            // Waiting on the network alternates with stepping frames, so that both the request and
            // the scene can move on.
            korvel::Http::WaitAll(0.002);
            Step();
        }
        rule->GotIsRestricted.Unsubscribe(id);
        return restricted;
    };
    EXPECT_EQ(answer(server.Url("/dated/")), false);
    EXPECT_EQ(answer(server.Url("/undated/")), true);
    EXPECT_TRUE(Logged("Error getting server time: "));
    // A backend that cannot be reached hides the content, just like one that sends no date.
    EXPECT_EQ(answer("http://127.0.0.1:1/"), true);
    // The end now equals the backend's date exactly, and the end is exclusive on server time too.
    rule->EndTime = backend;
    EXPECT_EQ(answer(server.Url("/dated/")), true);
}

TEST_F(RestrictionsTest, ChanceAndPlatformRules) {
    auto* chance = Add<RandomPercentage>();
    // Repeated because the rule draws at random: 100 must show and 0 must hide on every draw, not
    // just on a lucky one.
    for (int i = 0; i < 50; ++i) {
        chance->PercentageChange = 100;
        EXPECT_EQ(Decide(*chance), false);
        chance->PercentageChange = 0;
        EXPECT_EQ(Decide(*chance), true);
    }
    chance->PercentageChange = 25;
    int shown = 0;
    for (int i = 0; i < 2000; ++i) {
        shown += chance->Restricted() ? 0 : 1;
    }
    // A 25 percent chance over 2000 draws gives 500 on average; 80 is about four standard
    // deviations.
    EXPECT_NEAR(shown, 500, 80);

    auto* os = Add<OperatingSystem>();
    korvel::Device::State().platform = korvel::RuntimePlatform::Android;
    EXPECT_EQ(Decide(*os), false);
    // With ShowOn set to iOS, Android is hidden, and so is the desktop, which is neither phone
    // platform.
    os->ShowOn = OSRestrictionPlatform::iOS;
    EXPECT_EQ(Decide(*os), true);
    korvel::Device::State().platform = korvel::RuntimePlatform::Desktop;
    EXPECT_EQ(Decide(*os), true);

    // Without a location lookup the country is unknown: restricted.
    auto* country = Add<Country>();
    country->CountryCode = "fi";
    EXPECT_EQ(Decide(*country), true);
}

TEST_F(RestrictionsTest, LocationRulesShowWithinTheRadiusOrInsideThePolygonAndHideWithoutAFix) {
    auto* distance = Add<LocationDistance>();
    distance->Location = "60.1699, 24.9384";
    distance->Distance = 1000;
    auto* polygon = Add<LocationPolygon>();
    polygon->Locations = "60.16,24.93;60.18,24.93;60.18,24.95;60.16,24.95";
    EXPECT_EQ(Decide(*distance), true); // no tracker
    EXPECT_EQ(Decide(*polygon), true);

    // The tracker now exists but has no coordinate yet, which still restricts both rules.
    auto* tracker = scene.CreateObject("Location")->AddComponent<LocationTracker>();
    EXPECT_EQ(Decide(*distance), true); // no fix yet
    EXPECT_EQ(Decide(*polygon), true);
    EXPECT_TRUE(Logged("Location services are not available"));

    // 0.0089 degrees of latitude is about 990 m; 0.0091 about 1012 m.
    tracker->LastCoordinate = Coordinate(60.1699f + 0.0089f, 24.9384f);
    EXPECT_EQ(Decide(*distance), false);
    tracker->LastCoordinate = Coordinate(60.1699f + 0.0091f, 24.9384f);
    EXPECT_EQ(Decide(*distance), true);
    distance->Location = "60.1699";
    EXPECT_EQ(Decide(*distance), false); // unreadable: shown

    tracker->LastCoordinate = Coordinate(60.17f, 24.94f);
    EXPECT_EQ(Decide(*polygon), false);
    // The same rectangle with its corners in the opposite direction: the winding must not matter.
    polygon->Locations = "60.16,24.95;60.18,24.95;60.18,24.93;60.16,24.93";
    EXPECT_EQ(Decide(*polygon), false);
    polygon->Locations = "60.16,24.93;60.18,24.93;nonsense;60.18,24.95;60.16,24.95";
    EXPECT_EQ(Decide(*polygon), false); // the corner that does not read is left out
    // Two readable corners enclose no area, so no position can be inside and the content hides.
    polygon->Locations = "60.16,24.93;60.18,24.95";
    EXPECT_EQ(Decide(*polygon), true);
    polygon->Locations = "";
    EXPECT_EQ(Decide(*polygon), false);
    // Latitude 61.0 lies north of the polygon's upper edge at 60.18.
    tracker->LastCoordinate = Coordinate(61.0f, 24.94f);
    polygon->Locations = "60.16,24.93;60.18,24.93;60.18,24.95;60.16,24.95";
    EXPECT_EQ(Decide(*polygon), true);
}

} // namespace
} // namespace Korvel::testing
