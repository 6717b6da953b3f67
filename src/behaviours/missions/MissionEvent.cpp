/*
 * Records the completion of a mission event and tells the rest of the app about it. Init checks
 * that this language version is the one to act, merges the stored progress with this event,
 * rebuilds the mission from the campaign's records and saves it. From that saved mission follow
 * the notice, the delayed completion announcement and the scanner panel. The mission is kept in
 * ownerMission, because a notice set to wait is shown only when tracking is lost.
 */
#include "behaviours/missions/MissionEvent.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "behaviours/missions/Mission.h"
#include "client/Config.h"
#include "client/models/Campaign.h"
#include "contracts/BehaviourUtility.h"
#include "core/content/ContentParent.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "services/ServicesConfig.h"
#include "services/localization/LanguageHelper.h"
#include "services/localization/Localization.h"
#include "services/storage/LocalStorage.h"
#include "ui/menu/MenuController.h"
#include "ui/missions/MissionScanningUI.h"
#include "ui/scanning/ScanningUIView.h"
#include "widgets/PopupController.h"

#include <algorithm>
#include <functional>

namespace Korvel::Behaviours {

namespace Models = KorvelLibrary::Models;

namespace {

struct MissionEvents {
    korvel::Event<> completed;
};

/// Reads every content behaviour record of the campaign named `name` as a T, in campaign order.
template <class T>
void ForEachRecord(const Models::Campaign& campaign, std::string_view name,
                   const std::function<void(T&)>& visit) {
    if (!campaign.Triggers) {
        return;
    }
    for (const auto& trigger : *campaign.Triggers) {
        if (!trigger || !trigger->Contents) {
            continue;
        }
        for (const auto& content : *trigger->Contents) {
            if (!content || !content->Behaviors) {
                continue;
            }
            for (const auto& record : *content->Behaviors) {
                if (!record || record->Name.value_or("") != name) {
                    continue;
                }
                // Reading a record creates a scene object that carries the behaviour. It is
                // destroyed right after the visit, so a visitor must copy what it needs and never
                // keep the reference.
                if (T* read = BehaviourUtility::GetBehaviourObject<T>(*record)) {
                    korvel::GameObject& holder = read->gameObject();
                    visit(*read);
                    holder.GetScene().DestroyImmediate(&holder);
                }
            }
        }
    }
}

// Null when the object has no ContentParent above it or that parent has no campaign; callers have
// to handle both.
const Models::Campaign* CampaignOf(const korvel::GameObject& object) {
    auto* parent = object.GetComponentInParent<ContentParent>();
    return parent && parent->Campaign ? parent->Campaign.get() : nullptr;
}

} // namespace

korvel::Event<>& MissionEvent::MissionCompleted() {
    return korvel::Static<MissionEvents>().completed;
}

std::optional<MissionData>
MissionEvent::CreateLocalizedMission(const Models::Campaign& campaign, const std::string& missionID,
                                     const std::string& language,
                                     const std::vector<std::string>& completedEventIDs, bool claimed) {
    // Events are gathered apart from the mission because they may come before its record in the
    // walk. With the records event A, mission, event B, both A and B end up in the result.
    std::vector<MissionEventData> events;
    std::optional<MissionData> result;
    const auto completed = [&](const std::string& id) {
        return std::find(completedEventIDs.begin(), completedEventIDs.end(), id) != completedEventIDs.end();
    };
    // Events and missions are read in one walk, each in its place in campaign order.
    if (!campaign.Triggers) {
        return std::nullopt;
    }
    for (const auto& trigger : *campaign.Triggers) {
        if (!trigger || !trigger->Contents) {
            continue;
        }
        for (const auto& content : *trigger->Contents) {
            if (!content || !content->Behaviors) {
                continue;
            }
            for (const auto& record : *content->Behaviors) {
                const std::string name = record ? record->Name.value_or("") : std::string();
                if (name == "MissionEvent") {
                    if (auto* event = BehaviourUtility::GetBehaviourObject<MissionEvent>(*record)) {
                        if (event->MissionID == missionID && event->Language == language) {
                            // The strings are copied here, before the object that holds them is
                            // destroyed below.
                            events.push_back({event->ID, event->Name, event->Description, event->ImageUrl,
                                              completed(event->ID)});
                        }
                        event->GetScene().DestroyImmediate(&event->gameObject());
                    }
                } else if (name == "Mission") {
                    if (auto* mission = BehaviourUtility::GetBehaviourObject<Mission>(*record)) {
                        if (mission->ID == missionID && mission->Language == language) {
                            MissionData data;
                            data.ID = missionID;
                            data.Name = mission->Name;
                            data.Description = mission->Description;
                            data.ImageUrl = mission->ImageUrl;
                            data.EventsNeededForReward = mission->EventsNeededForReward;
                            data.RewardInstructions = mission->RewardInstructions;
                            data.RewardUrl = mission->RewardUrl;
                            data.Claimed = claimed;
                            data.Deletable = mission->Deletable;
                            data.ContentButton = mission->ContentButton;
                            data.TriggerId = mission->TriggerId;
                            data.TriggerType = mission->TriggerType;
                            result = std::move(data);
                        }
                        mission->GetScene().DestroyImmediate(&mission->gameObject());
                    }
                }
            }
        }
    }
    // Without a mission record in this language the gathered events are dropped and the result
    // stays empty, which lets Init try another language.
    if (result) {
        result->Events = std::move(events);
    }
    return result;
}

bool MissionEvent::MissionCompletedRule(const MissionData& mission) {
    return IsMissionComplete(mission);
}

// Picks one language version of an event to act, so that its translations don't each complete it.
// With versions "en" and "de", a device set to "de" uses "de" and turns "en" away; a device set to
// "fr" falls back to "en".
bool MissionEvent::isVersionToComplete(const Models::Campaign* campaign, const std::string& device) const {
    if (Language == device) {
        return true;
    }
    // Only English stands in for a missing language, and without a campaign there is no way to
    // tell that the device's version is missing.
    if (Language != "en" || !campaign) {
        return false;
    }
    bool deviceVersionExists = false;
    ForEachRecord<MissionEvent>(*campaign, "MissionEvent", [&](MissionEvent& other) {
        // Versions of one event share their ID and differ in Language.
        deviceVersionExists = deviceVersionExists || (other.ID == ID && other.Language == device);
    });
    return !deviceVersionExists;
}

void MissionEvent::Init() {
    const Models::Campaign* campaign = CampaignOf(gameObject());
    const std::string device = Utils::LanguageHelper::Get2LetterISOCodeFromSystemLanguage();
    if (MissionID.empty() || Name.empty() || !isVersionToComplete(campaign, device)) {
        return;
    }
    // The IDs of the events that count as done, this one included. If A is stored as done and B as
    // open, and this is B, the list becomes A, B and the user is notified. When B is already
    // stored as done, the list is the same but notify stays false.
    std::vector<std::string> completed;
    bool claimed = false;
    bool notify = false;
    bool found = false;
    for (const MissionData& stored : LocalStorage::LoadMissions()) {
        if (stored.ID != MissionID) {
            continue;
        }
        // Carried over into the rebuilt record, which would otherwise lose that the reward was
        // claimed.
        claimed = stored.Claimed;
        for (const MissionEventData& event : stored.Events) {
            bool done = event.Completed;
            if (event.ID == ID) {
                found = true;
                if (!done) {
                    done = true;
                    notify = true;
                }
            }
            if (done) {
                completed.push_back(event.ID);
            }
        }
        break;
    }
    // Reached when the mission was never stored, or was stored without this event.
    if (!found) {
        completed.push_back(ID);
        notify = true;
    }

    // The mission is built anew from the campaign instead of patching the stored copy, so its
    // texts and events follow the current content and the device's language, with English as the
    // fallback.
    std::optional<MissionData> mission;
    if (campaign) {
        mission = CreateLocalizedMission(*campaign, MissionID, device, completed, claimed);
        if (!mission) {
            mission = CreateLocalizedMission(*campaign, MissionID, "en", completed, claimed);
        }
    }
    if (!mission) {
        if (Services().DebugBuild) {
            korvel::Log::Info("Mission events in campaign without proper mission");
        }
        return;
    }
    LocalStorage::SaveMissionProgress(*mission);
    // Kept for OnTrackingLost, which runs after the local mission is gone.
    ownerMission = mission;
    if (notify) {
        if (Notification == MissionEventNotification::ShowInstantly) {
            showNotification(*mission);
        } else if (Notification == MissionEventNotification::ShowOnLost) {
            waitingForLostNotification = true;
        }
    }
    // Does not depend on notify: a mission that is complete is announced on each run that gets
    // this far, even if this event was done before.
    if (MissionCompletedRule(*mission)) {
        // A delayed call, not a task: the content is still hidden when its behaviours start, and a
        // task of an inactive object ends before it begins. It is dropped with the behaviour.
        Invoke("MissionCompleted", AnnounceDelaySeconds, [] {
            if (MissionCompleted().HasListeners()) {
                MissionCompleted().Raise();
            }
        });
    }
    showScanningUI(*mission);
}

void MissionEvent::showScanningUI(const MissionData& mission) {
    const auto pictured =
        std::count_if(mission.Events.begin(), mission.Events.end(),
                      [](const MissionEventData& event) { return !event.ImageUrl.empty(); });
    // Fewer than two event pictures give no panel: a mission with five events and one picture
    // shows none.
    if (pictured < 2) {
        return;
    }
    auto* menu = GetScene().FindObjectOfType<MenuController>(true);
    if (!menu || !menu->ScanningView) {
        korvel::Log::Error("No parent for MissionScanningUI");
        return;
    }
    // A repeated Init replaces its earlier panel, so that panels don't pile up on the scanner
    // view.
    if (scanningUI) {
        GetScene().Destroy(scanningUI.Get());
    }
    auto made = korvel::Resources::Instantiate(Config::MissionScanningUIResourcePath,
                                               &menu->ScanningView->transform());
    if (!made) {
        korvel::Log::Error("The mission panel: {}", made.Error());
        return;
    }
    scanningUI = *made;
    (*made)->transform().SetLocalScale(korvel::Vector3(1));
    if (auto* rect = (*made)->GetComponent<korvel::RectTransform>()) {
        rect->SetAnchoredPosition({-50, 0});
    }
    if (auto* panel = (*made)->GetComponent<MissionScanningUI>()) {
        panel->Init(mission);
    }
}

// Shows the postponed notice once. The flag is cleared in either case, so losing tracking again
// stays silent until Init sets it anew.
void MissionEvent::OnTrackingLost() {
    if (Notification == MissionEventNotification::ShowOnLost && waitingForLostNotification && ownerMission) {
        showNotification(*ownerMission);
    }
    waitingForLostNotification = false;
}

void MissionEvent::showNotification(const MissionData& mission) {
    std::string text = Utils::Localization::GetString("Missions.EventCompletedNotification") + ": " + Name;
    // An event that completes the mission gets both messages in one popup, parted by a blank line.
    if (MissionCompletedRule(mission)) {
        text += "\n\n" + Utils::Localization::GetString("Missions.MissionCompletedNotification");
    }
    PopupController::CreateNotificationPopup(
        text, NotificationSeconds, Utils::Localization::GetString("Missions.ViewMissionsButton"),
        UIButton::ActionType::OpenMissionsPage, [] { PopupController::RemoveCurrentNotificationPopup(); });
}

void MissionEvent::OnDestroy() {
    // The panel hangs under the menu's scanning view, not under this content, so it would outlive
    // the content if it weren't destroyed here.
    if (scanningUI) {
        GetScene().Destroy(scanningUI.Get());
    }
    Done();
}

} // namespace Korvel::Behaviours
