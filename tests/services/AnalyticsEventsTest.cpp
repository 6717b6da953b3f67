#include "AnalyticsServer.h"
#include "ServicesFixture.h"

#include "base/Json.h"
#include "platform/Preferences.h"
#include "platform/phone/Device.h"
#include "services/analytics/AnalyticsEvents.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace Korvel::testing {
namespace {
using ::testing::ElementsAre;

struct WithAnalyticsServer {
    AnalyticsServer analytics;
};

class AnalyticsEventsTest : public WithAnalyticsServer, public ServicesTest {
public:
    AnalyticsEventsTest() {
        Configure([&](Config& config) { config.ApiURL = analytics.ApiUrl(); });
        Configure([&](Config& config) { config.Scope = "7c9e6679-7425-40de-944b-e07fc1f90ae7"; });
        Configure(
            [&](Config& config) { config.AnalyticsClientSecret = "0f8fad5b-d9cb-469f-a165-70867728950e"; });
        korvel::Device::State().uniqueIdentifier = "this-device";
        (void)korvel::Preferences::Open(data / "prefs.json");
    }

    /// Lets every transfer finish, then gives the events the server received, as JSON.
    /// Parsed keeping the order of members, which the wire format fixes.
    std::vector<nlohmann::ordered_json> Events() {
        StepUntil([] { return korvel::Http::PendingCount() == 0; });
        Step(2);
        StepUntil([] { return korvel::Http::PendingCount() == 0; });
        std::vector<nlohmann::ordered_json> events;
        for (const auto& body : analytics.EventBodies()) {
            events.push_back(nlohmann::ordered_json::parse(body));
        }
        return events;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& event : Events()) {
            names.push_back(event["Name"].get<std::string>());
        }
        return names;
    }
};

TEST_F(AnalyticsEventsTest, EventsWaitForTheExemptedCheckAndLeaveInOrder) {
    analytics.answerDelayMs = 0;
    AnalyticsEvents::Init();
    AnalyticsEvents::PermissionState("Camera", true);
    AnalyticsEvents::MissionRewardClaimed("m1");
    EXPECT_TRUE(analytics.EventBodies().empty()) << "held until the check answers";
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["Name"], "AppStarted");
    EXPECT_EQ(events[0].dump().find("\"DeviceKey\""), 1u) << "DeviceKey first";
    const std::string key = AnalyticsEvents::GetAnalyticsUUID();
    EXPECT_EQ(key.size(), 36u);
    EXPECT_EQ(korvel::Preferences::GetString("UserUUID"), key);
    EXPECT_EQ(events[0]["DeviceKey"], key);
    EXPECT_EQ(events[0]["ScopeId"], Config::Current().Scope);
    EXPECT_EQ(events[0]["Properties"]["DeviceLanguage"], "en");
    EXPECT_EQ(events[1]["Properties"].dump(), "{\"PermissionType\":\"Camera\",\"Granted\":true}");
    EXPECT_EQ(events[2]["Properties"]["MissionId"], "m1");
}

TEST_F(AnalyticsEventsTest, AnExemptedDeviceSendsNothing) {
    analytics.exemptedBody = "[\"other\",\"this-device\"]";
    LogCapture log;
    AnalyticsEvents::Init();
    AnalyticsEvents::PermissionState("Camera", true);
    EXPECT_TRUE(Events().empty());
    AnalyticsEvents::PermissionState("Location", false);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Contains("Disabled analytics because of exempted device"));
}

TEST_F(AnalyticsEventsTest, ClickEventsAreLockedForOneSecondByName) {
    AnalyticsEvents::Init();
    ASSERT_EQ(Names(), std::vector<std::string>{"AppStarted"});
    AnalyticsEvents::SendEvent("BundleClick", AnalyticsEvents::Properties::object());
    Step(30, 1.0f / 60); // 0.5 s
    AnalyticsEvents::SendEvent("BundleClick", AnalyticsEvents::Properties::object());
    AnalyticsEvents::SendEvent("BehaviorInitialized", AnalyticsEvents::Properties::object());
    Step(60, 1.0f / 60); // 1.5 s after the first
    AnalyticsEvents::SendEvent("BundleClick", AnalyticsEvents::Properties::object());
    AnalyticsEvents::SendEvent("PermissionState", AnalyticsEvents::Properties::object());
    AnalyticsEvents::SendEvent("PermissionState", AnalyticsEvents::Properties::object());
    EXPECT_THAT(Names(), ElementsAre("AppStarted", "BundleClick", "BehaviorInitialized", "BundleClick",
                                     "PermissionState", "PermissionState"));
}

TEST_F(AnalyticsEventsTest, SessionEndsOnPauseUnlessTheAppCausedIt) {
    AnalyticsEvents::Init();
    Events();
    AnalyticsEvents::MenuOpened();
    AnalyticsEvents::MenuOpened();
    AnalyticsEvents::SettingsOpened();
    clock->Advance(10);

    // The app sends the user to a system dialog: the session goes on, the time away is not counted.
    AnalyticsEvents::InvokingAppPause(true);
    AnalyticsEvents::AppPaused();
    EXPECT_EQ(AnalyticsEvents::SessionLength(), 10);
    clock->Advance(600);
    AnalyticsEvents::AppResumed();
    EXPECT_FALSE(AnalyticsEvents::AppPauseInvoked());
    clock->Advance(5.9);
    AnalyticsEvents::AppPaused();
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["Name"], "SessionInfo");
    EXPECT_EQ(events[1]["Properties"].dump(),
              "{\"SessionLength\":15,\"TriggerCount\":0,\"ButtonInteractions\":{\"MenuOpened\":2,"
              "\"SettingsOpened\":1,\"GalleryOpened\":0,\"MissionsOpened\":0}}");
    EXPECT_EQ(AnalyticsEvents::SessionLength(), 0) << "reset after the report";

    // A session of a second or less sends no summary.
    AnalyticsEvents::AppResumed();
    clock->Advance(1.5);
    AnalyticsEvents::AppPaused();
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(AnalyticsEventsTest, ResetSendsTheOldKeyThenUsesTheNewOne) {
    AnalyticsEvents::Init();
    Events();
    const std::string old = AnalyticsEvents::GetAnalyticsUUID();
    AnalyticsEvents::ResetAnalyticsUUID();
    AnalyticsEvents::PermissionState("Camera", false);
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["Name"], "TrackingIdentifierReset");
    EXPECT_EQ(events[1]["DeviceKey"], old);
    EXPECT_EQ(events[1]["Properties"]["Identifier"], old);
    const std::string fresh = AnalyticsEvents::GetAnalyticsUUID();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(events[2]["DeviceKey"], fresh);
    EXPECT_EQ(korvel::Preferences::GetString("UserUUID"), fresh);
}

} // namespace
} // namespace Korvel::testing
