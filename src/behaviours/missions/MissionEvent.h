#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/records/MissionData.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvelLibrary::Models {
class Campaign;
}

namespace Korvel {

/// When a mission event tells the user that it has been completed.
KORVEL_ENUM(MissionEventNotification, ShowOnLost = 0, ShowInstantly = 1, DontShow = 2)

} // namespace Korvel

namespace korvel {
class GameObject;
}

namespace Korvel::Behaviours {

/// Completes one event of a mission when its content comes up (or a launcher fires it): stores
/// the progress, tells the user, shows the mission on the scanner, and announces a mission that has become
/// complete.
class MissionEvent final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<MissionEvent>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("MissionID", &MissionEvent::MissionID);
        properties.Argument("ID", &MissionEvent::ID);
        properties.Argument("Name", &MissionEvent::Name);
        properties.Argument("Description", &MissionEvent::Description);
        properties.Argument("ImageUrl", &MissionEvent::ImageUrl);
        properties.Argument("Language", &MissionEvent::Language).Hint("SelectFromLanguages");
        properties.Argument("Notification", &MissionEvent::Notification);
    }

    /// Raised, 0.1 s after the completing event, when a mission has become complete.
    static korvel::Event<>& MissionCompleted();
    /// Seconds from the completing event to the announcement.
    static constexpr float AnnounceDelaySeconds = 0.1f;
    /// Seconds the completion notice lasts.
    static constexpr float NotificationSeconds = 12;

    void Init() override;
    void OnTrackingLost() override;

    std::string MissionID;
    std::string ID;
    std::string Name;
    std::string Description;
    std::string ImageUrl;
    /// Two letters.
    std::string Language;
    MissionEventNotification Notification = MissionEventNotification::ShowOnLost;

    /// The stored record of mission `missionID` in `language`, built from every "Mission" and
    /// "MissionEvent" record of the campaign's content; none without a mission record in that
    /// language. A later mission record of the same language wins.
    static std::optional<MissionData>
    CreateLocalizedMission(const KorvelLibrary::Models::Campaign& campaign, const std::string& missionID,
                           const std::string& language, const std::vector<std::string>& completedEventIDs,
                           bool claimed);
    /// Complete when at least EventsNeededForReward events are (all of them when that is 0 or
    /// more than there are).
    static bool MissionCompletedRule(const MissionData& mission);

private:
    void OnDestroy() override;
    bool isVersionToComplete(const KorvelLibrary::Models::Campaign* campaign,
                             const std::string& device) const;
    void showNotification(const MissionData& mission);
    /// The mission's panel on the scanner screen, for a mission with at least two event pictures.
    void showScanningUI(const MissionData& mission);

    std::optional<MissionData> ownerMission;
    bool waitingForLostNotification = false;
    korvel::Handle<korvel::GameObject> scanningUI;
};

} // namespace Korvel::Behaviours
