/*
 * Exercises how scanned mission events turn into stored, language-specific missions and when a
 * finished mission is announced. Records are built in memory and hung on one trigger of a campaign
 * that the content parent shares; a scan then starts a MissionEvent, which looks the mission up
 * there and saves its progress. The tests read that progress back from local storage, count
 * notices in the log, and watch the shared counter for launches. Records and the device language
 * have to be in place before a scan, because the scan's Init uses both at once.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/missions/Mission.h"
#include "behaviours/missions/MissionEvent.h"
#include "behaviours/missions/OnMissionComplete.h"
#include "client/models/Campaign.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "services/storage/LocalStorage.h"

#include <cstdlib>
#include <filesystem>

namespace Korvel::testing {
namespace {

using Behaviours::MissionEvent;
using Behaviours::OnMissionComplete;
namespace Models = KorvelLibrary::Models;

// Builds a behaviour record as a name plus string arguments in the given order. Numbers have to be
// turned into text by the caller, as MissionRecord does with its event count.
Models::Ref<Models::Behavior> Record(const std::string& name,
                                     std::vector<std::pair<std::string, std::string>> arguments) {
    auto record = std::make_shared<Models::Behavior>();
    record->Name = name;
    for (const auto& [key, value] : arguments) {
        auto argument = std::make_shared<Models::BehaviorArgument>();
        argument->Name = key;
        argument->Value = value;
        // The argument list already exists in a freshly made record, so it can be appended to
        // without allocating it first.
        record->Arguments->push_back(argument);
    }
    return record;
}

// The ID is fixed at "m1", so several of these records are versions of one mission that differ by
// language and name. The default of 0 needed events means that all of the mission's events are
// needed.
Models::Ref<Models::Behavior> MissionRecord(const std::string& language, const std::string& name,
                                            int needed = 0) {
    return Record("Mission", {{"ID", "m1"},
                              {"Name", name},
                              {"Language", language},
                              {"RewardInstructions", "Show this at the desk"},
                              {"EventsNeededForReward", std::to_string(needed)}});
}

// MissionID "m1" ties the event to MissionRecord's mission. Records with the same id but different
// languages are translations of one event, which is what lets progress carry over from one
// language to another.
Models::Ref<Models::Behavior> EventRecord(const std::string& id, const std::string& language,
                                          const std::string& name) {
    return Record("MissionEvent", {{"MissionID", "m1"}, {"ID", id}, {"Language", language}, {"Name", name}});
}

/// A campaign of one trigger whose contents carry the given behaviour records, one content each.
class MissionsTest : public BehavioursTest {
public:
    MissionsTest() {
        // mkdtemp replaces the six X characters inside the buffer it is given, so this must be a
        // mutable string, and it holds the real folder name only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-missions-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            // A non-fatal failure, because the fatal assertions return from the function and
            // cannot be used in a constructor.
            ADD_FAILURE() << "cannot create a scratch folder";
        }
        data = pattern;
        // A fresh data folder for each test keeps missions saved by one from showing up as
        // progress in the next.
        korvel::Application::State().persistentDataPath = data;
        korvel::Device::State().language = "English";
        campaign = std::make_shared<Models::Campaign>();
        trigger = std::make_shared<Models::TriggerTypes::Addressable>();
        campaign->Triggers->push_back(trigger);
        // The parent holds the same campaign object, so records that Put adds later are seen
        // through it too.
        parent->Campaign = campaign;
    }
    ~MissionsTest() override {
        std::error_code ignored;
        // The overload with an error code reports failure instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::filesystem::remove_all(data, ignored);
    }

    // Appends in the given order and keeps earlier records. The order matters, since a later
    // mission record of the same language replaces an earlier one.
    void Put(std::vector<Models::Ref<Models::Behavior>> records) {
        for (auto& record : records) {
            auto content = std::make_shared<Models::ContentTypes::SimpleImage>();
            content->Behaviors->push_back(record);
            trigger->Contents->push_back(content);
        }
    }

    /// Scans the event: a mission event on a new content item, started.
    MissionEvent* Scan(const std::string& id, const std::string& language,
                       MissionEventNotification notification = MissionEventNotification::ShowInstantly) {
        auto* event = Add<MissionEvent>(AddContent("scan-" + id + language));
        event->MissionID = "m1";
        event->ID = id;
        event->Name = "Event " + id;
        event->Language = language;
        event->Notification = notification;
        // Init comes last because it works from the fields set above; a field changed afterwards
        // would miss this scan.
        event->Init();
        return event;
    }

    // Loads from storage on each call, so an expectation sees what was really saved and not a
    // component's own copy.
    std::vector<MissionData> Stored() const { return LocalStorage::LoadMissions(); }

    int Notifications() const {
        int count = 0;
        for (const std::string& line : log) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test.
            count += line.rfind("Notification not shown", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path data;
    Models::Ref<Models::Campaign> campaign;
    Models::Ref<Models::Trigger> trigger;
};

TEST_F(MissionsTest, ARecordTakesTheMissionAndEveryEventOfItsLanguageWhereverTheyStand) {
    Put({EventRecord("e1", "en", "First"), MissionRecord("en", "Old name", 2), EventRecord("e1", "fi", "Eka"),
         EventRecord("e2", "en", "Second"), MissionRecord("fi", "Tehtävä"), MissionRecord("en", "Hunt", 2)});
    // The event e1 stands before any mission record and must still be picked up. The id list marks
    // which events are completed, here only e2, and the last argument becomes Claimed.
    const auto english = MissionEvent::CreateLocalizedMission(*campaign, "m1", "en", {"e2"}, true);
    ASSERT_TRUE(english);
    EXPECT_EQ(english->Name, "Hunt"); // the later record of a language wins
    EXPECT_EQ(english->EventsNeededForReward, 2);
    EXPECT_TRUE(english->Claimed);
    ASSERT_EQ(english->Events.size(), 2u);
    EXPECT_EQ(english->Events[0].Name, "First");
    EXPECT_FALSE(english->Events[0].Completed);
    EXPECT_TRUE(english->Events[1].Completed);
    const auto finnish = MissionEvent::CreateLocalizedMission(*campaign, "m1", "fi", {}, false);
    ASSERT_TRUE(finnish);
    EXPECT_EQ(finnish->Name, "Tehtävä");
    EXPECT_EQ(finnish->Events.size(), 1u);
    // A language without records and an unknown mission ID both give an empty result, not a
    // mission without events.
    EXPECT_FALSE(MissionEvent::CreateLocalizedMission(*campaign, "m1", "de", {}, false));
    EXPECT_FALSE(MissionEvent::CreateLocalizedMission(*campaign, "m2", "en", {}, false));
    EXPECT_TRUE(scene.Find("BehaviourObject") == nullptr); // the records' holders are gone
}

TEST(MissionCompletion, NeedsEventsNeededForRewardOrAllWhenThatIsZeroOrTooMany) {
    struct Case {
        int needed;
        int done;
        bool complete;
    };
    // Each mission has three events. Needing 2 is met by two done; needing 5 is more than exist,
    // so it falls back to all three, and two done are not enough. Zero and -1 fall back the same
    // way.
    const Case cases[] = {{2, 1, false}, {2, 2, true}, {0, 2, false}, {0, 3, true},
                          {5, 2, false}, {5, 3, true}, {-1, 3, true}, {1, 1, true}};
    for (const Case& c : cases) {
        MissionData mission;
        mission.EventsNeededForReward = c.needed;
        for (int i = 0; i < 3; ++i) {
            // Marks the first c.done events as completed: with done 2, events 0 and 1 are, and
            // event 2 is not.
            mission.Events.push_back({std::to_string(i), "", "", "", i < c.done});
        }
        EXPECT_EQ(MissionEvent::MissionCompletedRule(mission), c.complete) << c.needed << " " << c.done;
    }
    EXPECT_TRUE(MissionEvent::MissionCompletedRule(MissionData{}));
}

TEST_F(MissionsTest, OnlyTheDevicesLanguageVersionOrElseTheEnglishOneCompletes) {
    Put({MissionRecord("en", "Hunt"), MissionRecord("fi", "Jahti"), EventRecord("e1", "en", "First"),
         EventRecord("e1", "fi", "Eka"), EventRecord("e2", "en", "Second"), EventRecord("e2", "fi", "Toka")});
    // The campaign has a Finnish version, so the English and Swedish scans below must save nothing
    // and only the Finnish one counts.
    korvel::Device::State().language = "Finnish";
    Scan("e1", "en");
    Scan("e1", "sv");
    EXPECT_TRUE(Stored().empty());
    Scan("e1", "fi");
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].Name, "Jahti");

    // There is no German version, so English now stands in, and the Finnish scan of e2 no longer
    // counts.
    korvel::Device::State().language = "German";
    Scan("e2", "fi");
    EXPECT_FALSE(Stored()[0].Events[1].Completed);
    Scan("e2", "en");
    EXPECT_EQ(Stored()[0].Name, "Hunt"); // the English record, with the progress so far
    EXPECT_TRUE(Stored()[0].Events[0].Completed);
    EXPECT_TRUE(Stored()[0].Events[1].Completed);
}

TEST_F(MissionsTest, EventsCompleteTheMissionOverScansAndAnnounceItToTheLaunchers) {
    Put({MissionRecord("en", "Hunt", 2), EventRecord("e1", "en", "First"), EventRecord("e2", "en", "Second"),
         EventRecord("e3", "en", "Third")});
    auto* launcher = Add<OnMissionComplete>();
    launcher->Target = "hit";
    launcher->DelaySeconds = 2;

    Scan("e1", "en");
    Scan("e1", "en"); // again: saved, but no second notice
    EXPECT_EQ(Notifications(), 1);
    EXPECT_FALSE(MissionEvent::MissionCompletedRule(Stored()[0]));
    // Five seconds at 60 frames a second, well past the 0.1 s and 2 s waits, so a launch for the
    // unfinished mission would have shown by now.
    Step(300);
    EXPECT_EQ(counter->started, 0);

    Scan("e2", "en");
    EXPECT_EQ(Notifications(), 2);
    EXPECT_TRUE(Logged("\n\n")); // the second paragraph
    EXPECT_TRUE(MissionEvent::MissionCompletedRule(Stored()[0]));
    // 124 frames fall just short of the 126 that make up 2.1 s; the ten after them pass that mark.
    Step(6 + 118); // 0.1 s, then 2 s
    EXPECT_EQ(counter->started, 0);
    Step(10);
    EXPECT_EQ(counter->started, 1);
    Step(300);
    EXPECT_EQ(counter->started, 1);

    // A launcher made after the announcement waits for the next one.
    auto* late = Add<OnMissionComplete>();
    late->Target = "hit";
    Step(10);
    EXPECT_EQ(counter->started, 1);
}

TEST_F(MissionsTest, TheAnnouncementComesAlsoWhenTheEventStartsOnHiddenContentButNotAfterItGoes) {
    Put({MissionRecord("en", "Hunt"), EventRecord("e1", "en", "First"), EventRecord("e2", "en", "Second")});
    Add<OnMissionComplete>()->Target = "hit";
    // The content controller starts behaviours while their loaded content is still hidden.
    const auto scanHidden = [&](const std::string& id) {
        korvel::GameObject* scanned = AddContent("scan-" + id);
        // Hidden before Init and shown only after it, so the event starts while its object is
        // inactive.
        scanned->SetActive(false);
        auto* event = Add<MissionEvent>(scanned);
        event->MissionID = "m1";
        event->ID = id;
        event->Name = "Event " + id;
        event->Language = "en";
        event->Init();
        scanned->SetActive(true);
        return scanned;
    };
    scanHidden("e1");
    korvel::GameObject* last = scanHidden("e2");
    // The mission needs both events, so this second scan completed it, but the announcement is
    // still pending when its content goes.
    scene.Destroy(last); // within the 0.1 s: no announcement
    Step(30);
    EXPECT_EQ(counter->started, 0);

    // The scan that was destroyed had already saved e2, so this also shows that repeating an event
    // of a completed mission announces it again.
    scanHidden("e2");
    Step(30);
    EXPECT_EQ(counter->started, 1);
}

TEST_F(MissionsTest, AShowOnLostNoticeWaitsForTheTargetToBeLostOnce) {
    Put({MissionRecord("en", "Hunt"), EventRecord("e1", "en", "First"), EventRecord("e2", "en", "Second")});
    MissionEvent* event = Scan("e1", "en", MissionEventNotification::ShowOnLost);
    EXPECT_EQ(Notifications(), 0);
    event->OnTrackingLost();
    event->OnTrackingLost();
    EXPECT_EQ(Notifications(), 1);
    // DontShow silences only the notice; the progress is still saved, as the last line checks.
    Scan("e2", "en", MissionEventNotification::DontShow);
    EXPECT_EQ(Notifications(), 1);
    EXPECT_TRUE(Stored()[0].Events[1].Completed);
}

TEST_F(MissionsTest, EventsWithoutAMissionRecordStoreNothing) {
    Put({EventRecord("e1", "en", "First")});
    Scan("e1", "en");
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(Notifications(), 0);
}

} // namespace
} // namespace Korvel::testing

#include "client/converters/ModelJson.h"
#include "platform/Files.h"

namespace Korvel::testing {
namespace {

TEST_F(MissionsTest, TheTaskCardsMissionHasAStepOnEachOfItsTriggers) {
    auto text = korvel::Files::ReadText(KORVEL_TEST_DATA "/../../samples/backend/campaigns/tasks.json");
    ASSERT_TRUE(text);
    auto campaign = KorvelLibrary::Converters::ReadCampaign(*text, "tasks.json");
    ASSERT_TRUE(campaign) << campaign.Error();
    // The first star unwraps the read result and the second the campaign pointer. This local
    // campaign, not the fixture's, is the one searched.
    const auto tour = MissionEvent::CreateLocalizedMission(**campaign, "card-steps", "en",
                                                           {"found-card", "next-step"}, false);
    ASSERT_TRUE(tour);
    EXPECT_EQ(tour->Events.size(), 3u) << "the card, its next step and the bonus";
    // Two of the three events are done, so the mission still waits for the third.
    EXPECT_FALSE(MissionEvent::MissionCompletedRule(*tour));
    // The missions page's button reaches the bonus.
    EXPECT_EQ(tour->TriggerId, "tasks-bonus");
    EXPECT_EQ(tour->TriggerType, KorvelTriggerType::Addressable);
}

} // namespace
} // namespace Korvel::testing
