/*
 * Lists stored missions and won competitions, and carries out what their buttons ask for. Show
 * builds the entries from local storage and Hide destroys them, so the two calls belong in pairs.
 * Taps arrive through the click event shared by all UIButtons, and OnUIButtonClicked sorts them by
 * action. Deleting and claiming take two steps: the mission is kept in selectedMission while a
 * popup asks, and the popup's answer comes back as another click.
 */
#include "ui/missions/MissionsUIView.h"

#include "base/Log.h"
#include "client/Config.h"
#include "core/content/ContentController.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Application.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/localization/Localization.h"
#include "services/storage/LocalStorage.h"
#include "ui/dashboard/PresentationUIImage.h"
#include "ui/missions/MissionUIElement.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/PopupController.h"
#include "widgets/UILoaderAnimation.h"

#include <algorithm>

namespace Korvel {
namespace {

// A missing icon is logged and gives null, so the popup is still requested, only without that
// picture.
std::shared_ptr<korvel::Sprite> Icon(const char* resourcePath) {
    auto sprite = korvel::Resources::Load<korvel::Sprite>(resourcePath);
    if (!sprite) {
        korvel::Log::Error("A missions page icon: {}", sprite.Error());
        return nullptr;
    }
    return *sprite;
}

std::string Text(std::string_view key) {
    return Utils::Localization::GetString(key);
}

/// The one record argument of the page's own actions; none for any other shape.
ListedMissionRef RecordOf(const ClickArgs& args) {
    // The size and exact type are checked first because any_cast throws on a mismatch.
    if (args.size() != 1 || args[0].type() != typeid(ListedMissionRef)) {
        return nullptr;
    }
    return std::any_cast<ListedMissionRef>(args[0]);
}

} // namespace

void MissionsUIView::Describe(korvel::Properties<MissionsUIView>& properties) {
    properties.Field("deleteAllButton", &MissionsUIView::deleteAllButton);
    properties.Field("missionsParent", &MissionsUIView::missionsParent);
    properties.Field("missionPrefab", &MissionsUIView::missionPrefab);
    properties.Field("deleteSprite", &MissionsUIView::deleteSprite);
    properties.Field("closeSprite", &MissionsUIView::closeSprite);
    properties.Field("emptyState", &MissionsUIView::emptyState);
}

void MissionsUIView::OnEnable() {
    // The flag keeps the subscription to one, however often the page is enabled.
    if (subscribed) {
        return;
    }
    subscribed = true;
    UIButton::Clicked().Subscribe(
        this, [this](UIButton& sender, const ClickArgs& args) { OnUIButtonClicked(sender, args); });
}

// Entries are appended to missionList, so a second call without Hide in between would list
// everything twice. The first mission and the first competition both open; if both exist, the
// competition is the one left in selectedMission, as it is added later.
void MissionsUIView::Show() {
    gameObject().SetActive(true);
    selectedMission = nullptr;
    bool first = true;
    for (MissionData& stored : LocalStorage::LoadMissions()) {
        // A mission marked as deleted can still be in storage. It is passed over before first is
        // cleared, so the first visible mission is the one that opens.
        if (stored.Deleted) {
            continue;
        }
        auto listed = std::make_shared<ListedMission>();
        listed->Record = std::move(stored);
        AddEntry(listed, first);
        first = false;
    }
    first = true;
    for (const CompetitionResponse& competition : LocalStorage::LoadCompetitions()) {
        AddEntry(ListCompetition(competition), first);
        first = false;
    }
    ShowWhetherEmpty();
}

// Must run after each change to missionList. The delete control is hidden through its parent
// object, so whatever else lies under that parent goes with it.
void MissionsUIView::ShowWhetherEmpty() {
    const bool empty = missionList.empty();
    if (emptyState) {
        emptyState->SetActive(empty);
    }
    if (deleteAllButton) {
        if (korvel::Transform* button = deleteAllButton->transform().Parent()) {
            button->gameObject().SetActive(!empty);
        }
    }
}

void MissionsUIView::Hide() {
    for (const auto& entry : missionList) {
        if (entry) {
            GetScene().Destroy(&entry->gameObject());
        }
    }
    missionList.clear();
    // Delete mode is reset by hand, as no entries are left for ToggleDeleteMode to move back. The
    // next Show then starts in normal mode with the matching icon.
    deleteModeActive = false;
    if (deleteAllButton) {
        deleteAllButton->Sprite = deleteSprite;
    }
    gameObject().SetActive(false);
}

// A failure is logged and costs only this entry; the caller goes on with the next one.
void MissionsUIView::AddEntry(const ListedMissionRef& mission, bool firstOfItsKind) {
    if (!missionsParent) {
        return;
    }
    auto made = korvel::Resources::Instantiate(missionPrefab, &missionsParent->transform());
    if (!made) {
        korvel::Log::Error("A missions page entry: {}", made.Error());
        return;
    }
    (*made)->transform().SetLocalScale(korvel::Vector3(1));
    auto* entry = (*made)->GetComponent<MissionUIElement>();
    if (!entry) {
        korvel::Log::Error("The entry template {} has no MissionUIElement", missionPrefab);
        // Hide destroys only what missionList holds, so an object that never gets into the list
        // has to be removed here.
        GetScene().Destroy(*made);
        return;
    }
    // The data goes in before the entry is opened, because SetData creates the rows that opening
    // shows. A new entry starts closed, so the negation below opens it.
    entry->SetData(mission);
    missionList.emplace_back(entry);
    if (firstOfItsKind) {
        selectedMission = mission;
        entry->SetMissionEventsVisible(!entry->EventListOpen());
    }
}

// Compares the shared pointers and not their contents, so two missions with equal names stay
// apart. Null means that the entry is no longer on the page.
MissionUIElement* MissionsUIView::EntryOf(const ListedMissionRef& mission) const {
    for (const auto& entry : missionList) {
        if (entry && entry->Data == mission) {
            return entry.Get();
        }
    }
    return nullptr;
}

// Called for the taps of other screens' buttons too, so unrelated actions leave in the first
// switch. Popup answers and the delete mode toggle are handled there as well, because they do not
// need a mission record; the remaining actions do.
void MissionsUIView::OnUIButtonClicked(UIButton& sender, const ClickArgs& args) {
    using Action = UIButton::ActionType;
    switch (sender.Action) {
    case Action::PopupInteraction:
        OnPopupAnswered(args);
        return;
    case Action::ToggleMissionDeleteMode:
        ToggleDeleteMode();
        return;
    case Action::OpenMission:
    case Action::DeleteMission:
    case Action::ClaimMissionReward:
    case Action::MissionContentButton:
        break;
    default:
        return;
    }
    const ListedMissionRef mission = RecordOf(args);
    if (!mission) {
        return;
    }
    switch (sender.Action) {
    case Action::OpenMission:
        selectedMission = mission;
        if (MissionUIElement* entry = EntryOf(mission)) {
            entry->ToggleMissionEventsVisible();
        }
        break;
    case Action::DeleteMission:
        AskToDelete(mission);
        break;
    case Action::ClaimMissionReward:
        AskToClaim(mission);
        break;
    // Only MissionContentButton gets this far, as the first switch has let just four actions
    // through.
    default:
        LoadTriggerOf(mission);
        break;
    }
}

void MissionsUIView::AskToDelete(const ListedMissionRef& mission) {
    // The popup's answer does not name the mission, so it is remembered here for OnPopupAnswered.
    selectedMission = mission;
    if (ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(
            Icon(Config::DeleteIconResourcePath), Text("Confirmation.DeleteMission"),
            Text("Confirmation.DeleteButton"), Text("Confirmation.CancelButton"))) {
        // The type tells OnPopupAnswered which of the two actions was confirmed.
        popup->Type = ConfirmationPopup::ConfirmationType::DeleteMission;
    }
}

void MissionsUIView::AskToClaim(const ListedMissionRef& mission) {
    selectedMission = mission;
    std::shared_ptr<korvel::Sprite> picture;
    // The popup shows the picture the entry has at this moment. If the entry is gone or has no
    // sprite yet, the default icon takes its place.
    if (MissionUIElement* entry = EntryOf(mission); entry && entry->MissionImage) {
        picture = entry->MissionImage->CurrentSprite();
    }
    if (!picture) {
        picture = Icon(Config::MissionIconResourcePath);
    }
    // The reward's instructions are the campaign's own text, shown as they stand.
    if (ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(
            picture, mission->Record.RewardInstructions, Text("Confirmation.ClaimButton"),
            Text("Confirmation.CancelButton"))) {
        popup->Type = ConfirmationPopup::ConfirmationType::ClaimMissionReward;
    }
}

void MissionsUIView::OnPopupAnswered(const ClickArgs& args) {
    if (args.size() != 2 || args[0].type() != typeid(ConfirmationPopup*) ||
        args[1].type() != typeid(ConfirmationPopup::Interaction)) {
        korvel::Log::Error("UIButton click with invalid args");
        return;
    }
    auto* popup = std::any_cast<ConfirmationPopup*>(args[0]);
    // Any answer other than Ok changes nothing, and neither does Ok when no mission is selected.
    if (!popup ||
        std::any_cast<ConfirmationPopup::Interaction>(args[1]) != ConfirmationPopup::Interaction::Ok ||
        !selectedMission) {
        return;
    }
    if (popup->Type == ConfirmationPopup::ConfirmationType::ClaimMissionReward) {
        // The member itself is passed by reference, so Claim and Delete must not reassign
        // selectedMission while they still use their argument.
        Claim(selectedMission);
    } else if (popup->Type == ConfirmationPopup::ConfirmationType::DeleteMission) {
        Delete(selectedMission);
    }
}

void MissionsUIView::Claim(const ListedMissionRef& mission) {
    if (!mission->Record.RewardUrl.empty()) {
        korvel::Application::OpenUrl(mission->Record.RewardUrl);
    }
    // A competition stops here, after its address is opened: nothing is marked or saved and its
    // button stays, so the reward can be claimed again.
    if (mission->FromCompetition) {
        return;
    }
    if (MissionUIElement* entry = EntryOf(mission)) {
        entry->ClaimReward();
    }
    // The flag is set before saving so that it reaches storage. From then on OffersReward is
    // false, and the claim button stays hidden when the page is built again.
    mission->Record.Claimed = true;
    LocalStorage::SaveMissionProgress(mission->Record);
    AnalyticsEvents::MissionRewardClaimed(mission->Record.ID);
}

void MissionsUIView::Delete(const ListedMissionRef& mission) {
    if (mission->FromCompetition) {
        // For a competition the ID is the prize identifier that ListCompetition put there.
        LocalStorage::DeleteCompetition(mission->Record.ID);
    } else {
        LocalStorage::DeleteMission(mission->Record);
    }
    if (MissionUIElement* entry = EntryOf(mission)) {
        // EntryOf has just found the entry in this list, so the search cannot end at end(). The
        // handle is taken out before its object is destroyed.
        missionList.erase(std::find(missionList.begin(), missionList.end(), entry));
        GetScene().Destroy(&entry->gameObject());
    }
    // With the last entry gone there is nothing left to delete, so the mode is switched off, which
    // also puts the delete icon back.
    if (missionList.empty() && deleteModeActive) {
        ToggleDeleteMode();
    }
    ShowWhetherEmpty();
}

void MissionsUIView::ToggleDeleteMode() {
    const bool enabled = !deleteModeActive;
    for (const auto& entry : missionList) {
        if (entry) {
            // Entries are closed on entering and on leaving the mode, so all of them end up folded
            // whatever their state was.
            entry->SetMissionEventsVisible(false);
            entry->SetDeleteMode(enabled);
        }
    }
    if (deleteAllButton) {
        deleteAllButton->Sprite = enabled ? closeSprite : deleteSprite;
    }
    deleteModeActive = enabled;
}

void MissionsUIView::LoadTriggerOf(const ListedMissionRef& mission) {
    auto* controller = GetScene().FindObjectOfType<ContentController>();
    if (!controller) {
        return;
    }
    // Shown only once a controller is found; otherwise the loader would cover the screen with no
    // load started.
    UILoaderAnimation::CreateFullscreenLoader();
    const MissionData& record = mission->Record;
    // The controller takes the trigger type by name, so the enum value is turned into its text
    // here.
    controller->LoadTrigger(record.TriggerId,
                            DescribeEnum(record.TriggerType).Name(static_cast<int>(record.TriggerType)), true,
                            true);
}

} // namespace Korvel
