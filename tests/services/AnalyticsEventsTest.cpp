/*
 * Drives AnalyticsEvents against a local server and checks the JSON that arrives. A test calls
 * Init, usually drains the AppStarted event with Events(), triggers app actions, moves the
 * fixture's clock, and drains again. Events() returns everything received since the test began, so
 * AppStarted stays at index 0 and later events are counted from 1. Many checks compare the dumped
 * text, which pins the order of the members as well as their values. Helpers build the campaigns
 * and triggers that the events describe.
 */
#include "AnalyticsServer.h"
#include "ServicesFixture.h"

#include "base/Json.h"
#include "client/models/Campaign.h"
#include "platform/LoopbackServer.h"
#include "platform/Preferences.h"
#include "platform/phone/Device.h"
#include "platform/phone/Location.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/WebAnalytics.h"
#include "services/location/LocationLookup.h"
#include "services/location/LocationTracker.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace Korvel::testing {
namespace {
using ::testing::ElementsAre;

// A base class of its own, because bases are built in the order listed and destroyed in reverse:
// the server exists before ServicesTest is set up and is still there while it is torn down.
struct WithAnalyticsServer {
    AnalyticsServer analytics;
};

class AnalyticsEventsTest : public WithAnalyticsServer, public ServicesTest {
public:
    // The settings are in place before any test calls Init, so the first request already goes to
    // the local server.
    AnalyticsEventsTest() {
        Configure([&](Config& config) { config.ApiURL = analytics.ApiUrl(); });
        Configure([&](Config& config) { config.Scope = "7c9e6679-7425-40de-944b-e07fc1f90ae7"; });
        Configure(
            [&](Config& config) { config.AnalyticsClientSecret = "0f8fad5b-d9cb-469f-a165-70867728950e"; });
        // The exemption test puts this same identifier into the server's answer.
        korvel::Device::State().uniqueIdentifier = "this-device";
        (void)korvel::Preferences::Open(data / "prefs.json");
    }

    /// Lets every transfer finish, then gives the events the server received, as JSON.
    /// Parsed keeping the order of members, which the wire format fixes.
    std::vector<nlohmann::ordered_json> Events() {
        // An answer can lead to further requests, as when the exempted check releases the held
        // events. The two steps between the waits give those a chance to start before the second
        // wait.
        StepUntil([] { return korvel::Http::PendingCount() == 0; });
        Step(2);
        StepUntil([] { return korvel::Http::PendingCount() == 0; });
        std::vector<nlohmann::ordered_json> events;
        for (const auto& body : analytics.EventBodies()) {
            events.push_back(nlohmann::ordered_json::parse(body));
        }
        return events;
    }
    // The names of everything received so far, in order of arrival, AppStarted included.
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
    // No step has run since Init, so the check cannot have been answered yet, and the three events
    // are still held.
    EXPECT_TRUE(analytics.EventBodies().empty()) << "held until the check answers";
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["Name"], "AppStarted");
    // Position 0 is the opening brace, so finding the quoted name at 1 proves it is the first
    // member.
    EXPECT_EQ(events[0].dump().find("\"DeviceKey\""), 1u) << "DeviceKey first";
    const std::string key = AnalyticsEvents::GetAnalyticsUUID();
    EXPECT_EQ(key.size(), 36u);
    // The key is kept in the preferences under this name, and the event must carry the same one.
    EXPECT_EQ(korvel::Preferences::GetString("UserUUID"), key);
    EXPECT_EQ(events[0]["DeviceKey"], key);
    EXPECT_EQ(events[0]["ScopeId"], Config::Current().Scope);
    EXPECT_EQ(events[0]["Properties"]["DeviceLanguage"], "en");
    EXPECT_EQ(events[1]["Properties"].dump(), "{\"PermissionType\":\"Camera\",\"Granted\":true}");
    EXPECT_EQ(events[2]["Properties"]["MissionId"], "m1");
}

TEST_F(AnalyticsEventsTest, AnExemptedDeviceSendsNothing) {
    // This device comes second in the list, so the whole list has to be searched. Both the events
    // held during the check and those sent after it must be dropped.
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
    // Draining first gets the exempted check out of the way, so the events below are not held by
    // it.
    ASSERT_EQ(Names(), std::vector<std::string>{"AppStarted"});
    AnalyticsEvents::SendEvent("BundleClick", AnalyticsEvents::Properties::object());
    Step(30, 1.0f / 60); // 0.5 s
    AnalyticsEvents::SendEvent("BundleClick", AnalyticsEvents::Properties::object());
    // Sent at the same moment as the locked click, this one passes because the lock is per name.
    // The third click, 1.5 s after the first, passes because the lock has run out.
    AnalyticsEvents::SendEvent("BehaviorInitialized", AnalyticsEvents::Properties::object());
    Step(60, 1.0f / 60); // 1.5 s after the first
    AnalyticsEvents::SendEvent("BundleClick", AnalyticsEvents::Properties::object());
    AnalyticsEvents::SendEvent("PermissionState", AnalyticsEvents::Properties::object());
    // PermissionState is not a click event, so two in a row both arrive.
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
    // AppStarted and one summary: the first pause sent nothing, and the opened menus are only
    // counted, not sent one by one.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["Name"], "SessionInfo");
    // 10 s before the dialog and 5.9 s after it make 15.9, cut to 15. The 600 s away are left out.
    EXPECT_EQ(events[1]["Properties"].dump(),
              "{\"SessionLength\":15,\"TriggerCount\":0,\"ButtonInteractions\":{\"MenuOpened\":2,"
              "\"SettingsOpened\":1,\"GalleryOpened\":0,\"MissionsOpened\":0}}");
    EXPECT_EQ(AnalyticsEvents::SessionLength(), 0) << "reset after the report";

    // A session of a second or less sends no summary.
    AnalyticsEvents::AppResumed();
    // Cut to whole seconds, 1.5 is 1, which is not enough for a summary.
    clock->Advance(1.5);
    AnalyticsEvents::AppPaused();
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(AnalyticsEventsTest, ResetSendsTheOldKeyThenUsesTheNewOne) {
    AnalyticsEvents::Init();
    Events();
    const std::string old = AnalyticsEvents::GetAnalyticsUUID();
    // The reset event goes out under the old key and names it, so the server can tell which key
    // was given up. Events sent afterwards carry the new key, which also replaces the old one in
    // the preferences.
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

namespace Models = KorvelLibrary::Models;

// Kind decides the "Behavior" text in the events, such as "cloudimage". The Id differs from the
// Identifier, so an event that used the wrong one would not match.
template <class Kind>
Models::Ref<Models::Trigger> MakeTrigger(const char* identifier) {
    auto trigger = std::make_shared<Kind>();
    trigger->Id = std::string("id-") + identifier;
    trigger->Identifier = identifier;
    return trigger;
}

// The campaign shares the trigger objects it is given, so a test can pass the same ones to
// AnalyticsEvents. Triggers is filled without being set first: a new Campaign already has its
// list.
Models::Ref<Models::Campaign> CampaignOf(const char* id, std::vector<Models::Ref<Models::Trigger>> triggers) {
    auto campaign = std::make_shared<Models::Campaign>();
    campaign->Id = id;
    for (auto& trigger : triggers) {
        campaign->Triggers->push_back(trigger);
    }
    return campaign;
}

TEST_F(AnalyticsEventsTest, TriggerRecordsTimeTheLoadAndThePlacement) {
    AnalyticsEvents::Init();
    Events();
    const auto poster = MakeTrigger<Models::TriggerTypes::CloudImage>("poster");
    const auto placed = MakeTrigger<Models::TriggerTypes::Addressable>("menu-item");
    const auto campaign = CampaignOf("camp-1", {poster, placed});

    AnalyticsEvents::TriggerLoadStarted(poster, true);
    AnalyticsEvents::TriggerLoadStarted(placed, false);
    // Counts loads, not open records: the summary below still says 2 after one record has been
    // closed.
    EXPECT_EQ(AnalyticsEvents::TriggerCount(), 2);
    AnalyticsEvents::TriggerLoadCompleted(campaign, poster);
    AnalyticsEvents::TriggerLoadCompleted(campaign, placed);
    AnalyticsEvents::TrackableFound(poster);
    AnalyticsEvents::TrackableFound(poster);
    AnalyticsEvents::ContentPlacementStarted(poster); // anchored to its target: no placement
    AnalyticsEvents::ContentPlacementStarted(placed);
    // Placement times: 0.5 s is cut to 0 and stays open to a new measurement, while the call at
    // 3.5 s gives 3. Adding 6.7 s makes 10.2 s since the load, reported as an interaction time of
    // 10.
    clock->Advance(0.5);
    AnalyticsEvents::ContentPlaced(placed); // within the first second: measured again later
    EXPECT_EQ(AnalyticsEvents::TriggerRecords()[1].TimeToPlace, 0);
    clock->Advance(3);
    AnalyticsEvents::ContentPlaced(placed);
    clock->Advance(6.7);
    // Deleting the content closes the trigger's record and sends its TriggerLoaded event, leaving
    // the other record open.
    AnalyticsEvents::ContentDeleted(poster);
    EXPECT_EQ(AnalyticsEvents::TriggerRecords().size(), 1u);

    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["Name"], "TriggerLoaded");
    EXPECT_EQ(
        events[1]["Properties"].dump(),
        "{\"Trigger\":{\"Behavior\":\"cloudimage\",\"Identifier\":\"poster\",\"CampaignUuid\":\"camp-1\"},"
        "\"InteractionTime\":10,\"Loaded\":true,\"Trackable\":true,\"Reaquisitions\":2,\"Placeable\":false,"
        "\"TimeToPlace\":0}");

    // The session's end reports what is still open; the summary leaves at once beside it.
    AnalyticsEvents::AppPaused();
    events = Events();
    ASSERT_EQ(events.size(), 4u);
    // The last two events may arrive in either order, so they are found by name. The search starts
    // after the first two, which skips the poster's TriggerLoaded. A missing event gives null, so
    // the comparison fails.
    const auto named = [&](const char* name) {
        const auto found = std::find_if(events.begin() + 2, events.end(),
                                        [&](const auto& event) { return event["Name"] == name; });
        return found == events.end() ? nlohmann::ordered_json() : *found;
    };
    EXPECT_EQ(named("TriggerLoaded")["Properties"]["Trigger"]["Identifier"], "menu-item");
    EXPECT_EQ(named("TriggerLoaded")["Properties"]["Placeable"], true);
    EXPECT_EQ(named("TriggerLoaded")["Properties"]["TimeToPlace"], 3);
    EXPECT_EQ(named("SessionInfo")["Properties"]["TriggerCount"], 2);
    EXPECT_TRUE(AnalyticsEvents::TriggerRecords().empty());
}

TEST_F(AnalyticsEventsTest, KindsWithoutATypeKeyGiveOnlyAWebHit) {
    auto* web = engine.GetScene().CreateObject("Root")->AddComponent<WebAnalytics>();
    Step();
    (void)web;
    AnalyticsEvents::Init();
    Events();
    const auto webAr = MakeTrigger<Models::TriggerTypes::WebARImage>("web");
    AnalyticsEvents::TriggerLoadStarted(webAr, true);
    // The record is closed without a TriggerLoaded event, so AppStarted remains the only one.
    AnalyticsEvents::ContentDeleted(webAr);
    EXPECT_EQ(Events().size(), 1u) << "no TriggerLoaded for a kind without a type key";
    // A null trigger opens no record, and deleting content that was never started does not create
    // one.
    AnalyticsEvents::TriggerLoadStarted(nullptr, true);
    AnalyticsEvents::ContentDeleted(MakeTrigger<Models::TriggerTypes::CloudImage>("never-started"));
    EXPECT_EQ(AnalyticsEvents::TriggerRecords().size(), 0u);
}

TEST_F(AnalyticsEventsTest, SceneTriggersNameTheirCampaignAndMetadataIsKept) {
    AnalyticsEvents::Init();
    Events();
    const auto poster = MakeTrigger<Models::TriggerTypes::CloudImage>("poster");
    const auto stray = MakeTrigger<Models::TriggerTypes::CloudMark>("stray");
    const auto campaign = CampaignOf("camp-1", {poster});
    // The campaign of each trigger is looked up in the campaigns passed in. The stray one belongs
    // to none, so its event data leaves out CampaignUuid instead of sending it empty.
    AnalyticsEvents::ScreenshotTaken({campaign}, {poster, stray});
    AnalyticsEvents::SetMediaMetadata("KorvelScreenShot_1_2", {campaign}, {poster}, "extra");
    const auto metadata = AnalyticsEvents::GetMediaMetadata("KorvelScreenShot_1_2");
    ASSERT_TRUE(metadata);
    ASSERT_EQ(metadata->SceneTriggers.size(), 1u);
    EXPECT_EQ(metadata->SceneTriggers[0]->Identifier, "poster");
    EXPECT_EQ(metadata->ExtraText, "extra");
    EXPECT_FALSE(AnalyticsEvents::GetMediaMetadata("unknown"));
    AnalyticsEvents::ContentShareStarted("KorvelScreenShot_1_2", CaptureType::Photo);
    LogCapture log;
    // Without stored metadata the share is still reported, with an empty list of triggers, and a
    // log line tells about it.
    AnalyticsEvents::ContentShareStarted("unknown", CaptureType::Video);
    EXPECT_TRUE(log.Contains("No metadata found"));
    AnalyticsEvents::VideoRecordingStarted();
    // Durations are cut to whole seconds, so 12.9 is reported as 12.
    clock->Advance(12.9);
    AnalyticsEvents::VideoRecorded({}, {});

    const auto events = Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1]["Properties"].dump(),
              "{\"SceneTriggers\":[{\"Behavior\":\"cloudimage\",\"Identifier\":\"poster\",\"CampaignUuid\":"
              "\"camp-1\"},{\"Behavior\":\"cloudmark\",\"Identifier\":\"stray\"}]}");
    EXPECT_EQ(events[2]["Properties"]["Type"], "Photo");
    EXPECT_EQ(events[2]["Properties"]["SceneTriggers"][0]["CampaignUuid"], "camp-1");
    EXPECT_EQ(events[3]["Properties"].dump(), "{\"SceneTriggers\":[],\"Type\":\"Video\"}");
    EXPECT_EQ(events[4]["Properties"]["Duration"], 12);
}

TEST_F(AnalyticsEventsTest, ARecordingThatNeverStartedHasAWholeDuration) {
    AnalyticsEvents::Init();
    // Its start is the clock's beginning, some 6 x 10^10 seconds ago: more than an int holds.
    AnalyticsEvents::VideoRecorded({}, {});
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["Name"], "VideoRecorded");
    // The duration is held at the largest int instead of wrapping around to a meaningless number.
    EXPECT_EQ(events.back()["Properties"]["Duration"], std::numeric_limits<int>::max());
}

TEST_F(AnalyticsEventsTest, TheLocationEventFollowsALoadWithinFourSeconds) {
    AnalyticsEvents::Init();
    Events();
    auto* root = engine.GetScene().CreateObject("Root");
    auto* tracker = root->AddComponent<LocationTracker>();
    auto* lookup = root->AddComponent<Utils::LocationLookup>();
    Step();
    const auto poster = MakeTrigger<Models::TriggerTypes::CloudImage>("poster");
    const auto campaign = CampaignOf("camp-1", {poster});

    lookup->SendAnalyticsLocation(campaign, poster); // no fix and no IP result: nothing
    // 30 steps of 0.1 s, three seconds in all; the one event counted below is AppStarted.
    Step(5 * 60 / 10, 0.1f);
    EXPECT_EQ(Events().size(), 1u);

    // Stands in for a position fix, which is what makes the event say HighAccuracy true.
    tracker->LastCoordinate = Coordinate(60.17f, 24.94f);
    lookup->SendAnalyticsLocation(campaign, poster);
    lookup->SendAnalyticsLocation(campaign, poster); // a second load within the delay: one event
    Step(40, 0.1f);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    // The coordinate is a float, and 60.17f widened to a double would print as 60.169998 and more
    // digits. The text must show the short form.
    EXPECT_EQ(
        events[1]["Properties"].dump(),
        "{\"Trigger\":{\"Behavior\":\"cloudimage\",\"Identifier\":\"poster\",\"CampaignUuid\":\"camp-1\"},"
        "\"Latitude\":60.17,\"Longitude\":24.94,\"HighAccuracy\":true}");
    // With low accuracy the coordinates are left out altogether, though 1 and 2 were passed.
    AnalyticsEvents::TriggerInitializedLocation(campaign, poster, 1, 2, false);
    EXPECT_EQ(
        Events().back()["Properties"].dump(),
        "{\"Trigger\":{\"Behavior\":\"cloudimage\",\"Identifier\":\"poster\",\"CampaignUuid\":\"camp-1\"},"
        "\"HighAccuracy\":false}");
}

} // namespace
} // namespace Korvel::testing
