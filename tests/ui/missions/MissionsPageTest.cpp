/*
 * Covers the missions page from stored data to stored data: tests save missions and competitions,
 * open the page, act on its entries and compare both the entries and what storage then holds. The
 * page shows what was saved before it was opened, so saving comes first, and leaving empties its
 * list. Claiming and deleting go through a confirmation popup. Several tests give two missions the
 * same name, because an action has to reach the entry it came from and not the first match by
 * name. The scanning panel, which shows a mission's events as icons, is tested along with the
 * event rows.
 */
#include "client/Config.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/Scene.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"
#include "services/storage/LocalStorage.h"
#include "ui/MenuFixture.h"
#include "ui/dashboard/PresentationUIImage.h"
#include "ui/missions/MissionEventUIElement.h"
#include "ui/missions/MissionScanningUI.h"
#include "ui/missions/MissionUIButton.h"
#include "ui/missions/MissionUIElement.h"
#include "ui/missions/MissionsUIView.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/PopupController.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace Korvel::testing {
namespace {

// The values are given by position: id, name, description, image, completed. With the defaults an
// event has neither description nor picture.
MissionEventData Event(const std::string& id, bool completed, const std::string& description = "",
                       const std::string& image = "") {
    return {id, "Event " + id, description, image, completed};
}

/// A mission of three events, `done` of them completed.
MissionData Mission(const std::string& id, const std::string& name, int needed, int done) {
    MissionData mission;
    mission.ID = id;
    mission.Name = name;
    mission.EventsNeededForReward = needed;
    mission.RewardInstructions = "Show this at the desk";
    mission.Deletable = true;
    for (int i = 0; i < 3; ++i) {
        // The first `done` events are the completed ones: with done = 2, events 0 and 1 are and
        // event 2 is not. Ids take the mission's id as a prefix, as in "m-1-0".
        mission.Events.push_back(Event(id + "-" + std::to_string(i), i < done));
    }
    return mission;
}

class MissionsPageTest : public MenuTest {
public:
    korvel::TemporaryFolder data;

    // Set before a test saves anything, so missions from elsewhere are not listed.
    MissionsPageTest() { korvel::Application::State().persistentDataPath = data.path; }

    MissionsUIView& Page() { return *menu->MissionsView; }

    void Open() {
        menu->ChangeView(ViewType::Missions);
        Step(2);
    }
    void Leave() {
        menu->ChangeView(ViewType::Scanning);
        Step(2);
    }
    // `at` throws on a bad index instead of reading past the end. An index means a place in the
    // present list, so after a deletion the same number can name another mission.
    MissionUIElement& Entry(size_t index) { return *Page().MissionList().at(index); }
    // A button that was never made counts as not shown, and so does one whose parent is inactive.
    static bool Shown(const korvel::Handle<MissionUIButton>& button) {
        return button && button->gameObject().ActiveInHierarchy();
    }
    /// Taps `button` of an entry, then answers the confirmation it opens.
    void TapAndAnswer(MissionUIButton& button, ConfirmationPopup::Interaction answer) {
        // The click is called directly and needs no position on screen. The popup is looked up a
        // frame later; if there is none, the fatal check leaves this helper only, and the calling
        // test goes on.
        button.OnClick();
        Step();
        ConfirmationPopup* popup = PopupController::CurrentConfirmationPopup();
        ASSERT_NE(popup, nullptr);
        (answer == ConfirmationPopup::Interaction::Ok ? popup->okButton : popup->cancelButton)->Press();
        Step(2);
    }
    // Reads storage afresh on each call, so it tells what was written and not what the page holds
    // in memory. A mission marked as deleted is still found; an empty result means that nothing is
    // stored under the id.
    static std::optional<MissionData> Stored(const std::string& id) {
        for (MissionData& mission : LocalStorage::LoadMissions()) {
            if (mission.ID == id) {
                return mission;
            }
        }
        return std::nullopt;
    }
};

// A reward is offered when enough events are done and it has not been claimed. Needing 0 means all
// three, so two done are too few; needing 5 of three also means all, so three done are enough.
TEST_F(MissionsPageTest, ListsMissionsThenCompetitionsAndOffersRewardsByTheMissionsRule) {
    struct Case {
        const char* id;
        int needed;
        int done;
        bool claimed;
        bool offered;
    };
    // The page follows the mission's own rule: 0 or too many needed means all of them.
    const std::vector<Case> cases = {
        {"a-two-of-three", 2, 2, false, true},      {"b-one-short", 2, 1, false, false},
        {"c-zero-needs-all", 0, 2, false, false},   {"d-zero-all-done", 0, 3, false, true},
        {"e-too-many-all-done", 5, 3, false, true}, {"f-claimed", 2, 3, true, false},
    };
    for (const Case& c : cases) {
        // The id serves as the name as well, which keeps the cases apart in failure messages.
        MissionData mission = Mission(c.id, c.id, c.needed, c.done);
        mission.Claimed = c.claimed;
        LocalStorage::SaveMissionProgress(mission);
    }
    MissionData gone = Mission("0-deleted", "Gone", 0, 0);
    gone.Deleted = true;
    LocalStorage::SaveMissionProgress(gone);
    // Enough events are done for a reward, but there are no instructions to show, so no claim
    // button is expected. Its content button has a label but no trigger to open.
    MissionData plain = Mission("g-no-instructions", "Plain", 1, 3);
    plain.RewardInstructions = "";
    plain.ContentButton = "Open";
    LocalStorage::SaveMissionProgress(plain);
    CompetitionResponse prize;
    prize.Won = true;
    prize.UniquePriceId = "prize-1";
    prize.Name = "Draw";
    prize.RewardInfo = "Your code";
    LocalStorage::SaveCompetition(prize);

    Open();
    const auto& list = Page().MissionList();
    // Six cases, the plain mission and the competition make eight; the deleted one would make
    // nine.
    ASSERT_EQ(list.size(), cases.size() + 2) << "the deleted mission is not listed";
    // Looking entries up by id keeps the checks free of the order in which missions are listed.
    std::map<std::string, MissionUIElement*> byId;
    for (const auto& entry : list) {
        byId[entry->Data->Record.ID] = entry.Get();
    }
    for (const Case& c : cases) {
        MissionUIElement& entry = *byId.at(c.id);
        EXPECT_EQ(Shown(entry.claimButton), c.offered) << c.id;
        // Whole-number division drops the fraction: two of three events give 200 / 3 = 66, so "66%
        // Completed". The fill image keeps the exact fraction.
        EXPECT_EQ(entry.fillText->GetText(), std::to_string(c.done * 100 / 3) + "% Completed") << c.id;
        EXPECT_FLOAT_EQ(entry.fillImage->FillAmount, c.done / 3.0f) << c.id;
    }
    EXPECT_FALSE(Shown(byId.at("g-no-instructions")->claimButton));
    EXPECT_FALSE(Shown(byId.at("g-no-instructions")->contentButton)) << "a label without a trigger";

    // The competition comes last, full, with its reward; it and the first mission start open.
    MissionUIElement& competition = Entry(list.size() - 1);
    EXPECT_TRUE(competition.Data->FromCompetition);
    EXPECT_EQ(competition.fillText->GetText(), "100% Completed");
    EXPECT_TRUE(Shown(competition.claimButton));
    EXPECT_TRUE(competition.EventListOpen());
    EXPECT_TRUE(Entry(0).EventListOpen());
    EXPECT_FALSE(Entry(1).EventListOpen());
    // Two entries start open but one mission is selected, and that is the competition.
    EXPECT_EQ(Page().SelectedMission(), competition.Data);
    ASSERT_EQ(Entry(0).EventList().size(), 3u);
    EXPECT_TRUE(Entry(0).EventList()[0]->gameObject().ActiveInHierarchy());
    // A closed entry already has its event rows; they are merely inactive.
    EXPECT_FALSE(Entry(1).EventList()[0]->gameObject().ActiveInHierarchy());

    // A tap on an entry's top opens it; another closes it.
    Entry(1).openButton->OnClick();
    Step();
    EXPECT_TRUE(Entry(1).EventListOpen());
    // The arrow's angle goes with the state: 0 when open, 180 when closed.
    EXPECT_FLOAT_EQ(Entry(1).dropdownArrowImage->transform().LocalEulerAngles().z, 0);
    Entry(1).openButton->OnClick();
    Step();
    EXPECT_FALSE(Entry(1).EventListOpen());
    EXPECT_FLOAT_EQ(Entry(1).dropdownArrowImage->transform().LocalEulerAngles().z, 180);

    Leave();
    EXPECT_TRUE(Page().MissionList().empty());
    EXPECT_FALSE(Page().gameObject().ActiveSelf());
}

// Both missions have all three events done and the same name, so a claim that searched by name
// could change the wrong one.
TEST_F(MissionsPageTest, AClaimChangesTheEntryItCameFromEvenWhenNamesRepeat) {
    MissionData first = Mission("m-1", "Same name", 3, 3);
    MissionData second = Mission("m-2", "Same name", 3, 3);
    second.RewardUrl = "https://example.com/reward";
    LocalStorage::SaveMissionProgress(first);
    LocalStorage::SaveMissionProgress(second);
    CompetitionResponse prize;
    prize.UniquePriceId = "prize-1";
    prize.Name = "Draw";
    prize.RewardInfo = "Your code";
    prize.RewardUrl = "https://example.com/prize";
    LocalStorage::SaveCompetition(prize);
    // The list of opened addresses is shared application state; the counts below need it to start
    // empty.
    korvel::Application::State().openedUrls.clear();
    Open();
    ASSERT_EQ(Page().MissionList().size(), 3u);
    // This reference is used until the page is left. After reopening, the entries are fetched
    // again, since the list was emptied in between.
    MissionUIElement& secondEntry = Entry(1);
    ASSERT_EQ(secondEntry.Data->Record.ID, "m-2");

    TapAndAnswer(*secondEntry.claimButton, ConfirmationPopup::Interaction::Cancel);
    EXPECT_TRUE(Shown(secondEntry.claimButton)) << "cancelled";
    EXPECT_FALSE(Stored("m-2")->Claimed);

    // Agreeing does three things, checked in turn: the button goes, the claim is stored and the
    // reward's address is opened. Cancelling above did none of the first two.
    TapAndAnswer(*secondEntry.claimButton, ConfirmationPopup::Interaction::Ok);
    EXPECT_FALSE(Shown(secondEntry.claimButton));
    EXPECT_TRUE(Shown(Entry(0).claimButton)) << "the other one of the same name keeps its button";
    EXPECT_TRUE(Stored("m-2")->Claimed);
    EXPECT_FALSE(Stored("m-1")->Claimed);
    EXPECT_EQ(korvel::Application::State().openedUrls,
              std::vector<std::string>{"https://example.com/reward"});

    // A competition's reward opens its address each time and stays on offer.
    MissionUIElement& competition = Entry(2);
    TapAndAnswer(*competition.claimButton, ConfirmationPopup::Interaction::Ok);
    TapAndAnswer(*competition.claimButton, ConfirmationPopup::Interaction::Ok);
    EXPECT_TRUE(Shown(competition.claimButton));
    // One address from the mission and two from the competition's two claims.
    EXPECT_EQ(korvel::Application::State().openedUrls.size(), 3u);

    Leave();
    // The reopened page is filled from storage, so the missing button shows that the claim was
    // read back.
    Open();
    EXPECT_FALSE(Shown(Entry(1).claimButton)) << "claimed stays claimed";
    EXPECT_TRUE(Shown(Entry(0).claimButton));
}

// Three missions cover the two ways of deleting: a deletable one disappears from storage, while
// one that is not deletable stays there with its Deleted mark set.
TEST_F(MissionsPageTest, DeleteModeSlidesEntriesAsideAndDeletesTheOneTapped) {
    MissionData kept = Mission("m-1", "Same name", 3, 1);
    MissionData deletable = Mission("m-2", "Same name", 3, 1);
    MissionData undeletable = Mission("m-3", "Fixed", 3, 1);
    undeletable.Deletable = false;
    for (const MissionData& mission : {kept, deletable, undeletable}) {
        LocalStorage::SaveMissionProgress(mission);
    }
    Open();
    ASSERT_EQ(Page().MissionList().size(), 3u);
    ASSERT_TRUE(korvel::Inspection::FindControl("DeleteMode"));
    ASSERT_TRUE(TapControl("DeleteMode"));
    Step();
    EXPECT_TRUE(Page().DeleteModeActive());
    // The same button enters and leaves the mode, so its picture changes from delete to close.
    EXPECT_EQ(Page().deleteAllButton->Sprite, Page().closeSprite);
    for (const auto& entry : Page().MissionList()) {
        EXPECT_FALSE(entry->EventListOpen()) << "delete mode closes every entry";
        EXPECT_FLOAT_EQ(entry->movableTopArea->AnchoredPosition().x, MissionUIElement::DeleteModeTopX);
    }

    TapAndAnswer(*Entry(1).deleteButton, ConfirmationPopup::Interaction::Ok);
    ASSERT_EQ(Page().MissionList().size(), 2u);
    EXPECT_EQ(Entry(0).Data->Record.ID, "m-1") << "the entry tapped goes, not the first of its name";
    EXPECT_FALSE(Stored("m-2").has_value()) << "a deletable mission's file goes";
    // With "m-2" gone the list has moved up, and index 1 is now "m-3".
    TapAndAnswer(*Entry(1).deleteButton, ConfirmationPopup::Interaction::Ok);
    ASSERT_TRUE(Stored("m-3").has_value());
    EXPECT_TRUE(Stored("m-3")->Deleted) << "the other is kept, hidden";
    EXPECT_TRUE(Page().DeleteModeActive()) << "the page stays in delete mode";

    Leave();
    Open();
    EXPECT_FALSE(Page().DeleteModeActive());
    EXPECT_EQ(Page().deleteAllButton->Sprite, Page().deleteSprite);
    // Only "m-1" is listed, although "m-3" is still in storage. The mode does not outlast a visit,
    // so the entry is back at its normal place.
    ASSERT_EQ(Page().MissionList().size(), 1u);
    EXPECT_FLOAT_EQ(Entry(0).movableTopArea->AnchoredPosition().x, MissionUIElement::NormalTopX);
    EXPECT_FALSE(Page().emptyState->ActiveSelf());

    // The last one deleted: the page says there are none, with nothing left to delete.
    ASSERT_TRUE(TapControl("DeleteMode"));
    Step();
    // Deleting the last entry also ends delete mode, unlike the deletions before it, and takes the
    // button for the mode away.
    TapAndAnswer(*Entry(0).deleteButton, ConfirmationPopup::Interaction::Ok);
    EXPECT_TRUE(Page().MissionList().empty());
    EXPECT_TRUE(Page().emptyState->ActiveInHierarchy());
    EXPECT_FALSE(Page().DeleteModeActive());
    EXPECT_FALSE(korvel::Inspection::FindControl("DeleteMode"));
    Leave();
    Open();
    EXPECT_TRUE(Page().emptyState->ActiveInHierarchy()) << "and so it opens next time";
}

TEST_F(MissionsPageTest, EventRowsPlaceTheirNameByTheDescriptionAndThePanelGreysWhatIsToDo) {
    MissionData mission = Mission("m-1", "Rows", 0, 0);
    // Replaces the three events from the helper. The first has a description and a picture, the
    // second a picture only, the third neither, so each row lacks one thing more than the row
    // before.
    mission.Events = {Event("a", true, "With a description", "http://127.0.0.1:1/a.png"),
                      Event("b", false, "", "http://127.0.0.1:1/b.png"), Event("c", false)};
    mission.ContentButton = "Open the card";
    mission.TriggerId = "t-1";
    LocalStorage::SaveMissionProgress(mission);
    Open();
    MissionUIElement& entry = Entry(0);
    ASSERT_EQ(entry.EventList().size(), 3u);
    // Reads the position at the time of the call. A name with a description under it sits at -25,
    // and one alone at -50.
    const auto nameY = [&](size_t row) {
        return entry.EventList()[row]->eventName->GetComponent<korvel::RectTransform>()->AnchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(nameY(0), -25);
    EXPECT_FLOAT_EQ(nameY(1), -50);
    EXPECT_TRUE(entry.EventList()[0]->completedImage->ActiveSelf());
    EXPECT_FALSE(entry.EventList()[1]->completedImage->ActiveSelf());
    EXPECT_FALSE(entry.EventList()[2]->EventImage->gameObject().ActiveSelf()) << "no picture";
    // Here the mission has both a label and a trigger, which is what the button needs to be shown.
    EXPECT_TRUE(Shown(entry.contentButton));
    EXPECT_EQ(entry.contentButton->Action, UIButton::ActionType::MissionContentButton);
    EXPECT_TRUE(entry.MissionImage->HasPicture()) << "the default picture of a mission without one";

    auto made = korvel::Resources::Instantiate(Config::MissionScanningUIResourcePath, &menu->transform());
    ASSERT_TRUE(made) << made.Error();
    auto* panel = (*made)->GetComponent<MissionScanningUI>();
    panel->Init(mission);
    Step(2);
    const auto icons =
        panel->ElementParent->gameObject().GetComponentsInChildren<MissionScanningUIElement>(true);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_TRUE(icons[0]->gameObject().ActiveSelf());
    EXPECT_FALSE(icons[2]->gameObject().ActiveSelf()) << "an event without a picture has no icon";
    EXPECT_EQ(icons[0]->EventImage->Tint.r, 1.0f);
    // An event still to do has its picture darkened to 0.3, while a completed one keeps its full
    // colour.
    EXPECT_FLOAT_EQ(icons[1]->EventImage->Tint.r, 0.3f);
    EXPECT_EQ(icons[0]->Action, UIButton::ActionType::OpenMissionsPage);

    // The page is left first so that the newest item in the history is no longer Missions;
    // otherwise the check after the tap would pass without it.
    Leave();
    icons[1]->OnClick();
    Step(2);
    EXPECT_EQ(menu->History().back(), ViewType::Missions) << "a tap on the panel opens the page";
}

} // namespace
} // namespace Korvel::testing
