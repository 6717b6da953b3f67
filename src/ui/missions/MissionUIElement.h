#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "ui/missions/ListedMission.h"

#include <memory>
#include <string>
#include <vector>

namespace korvel {
class Label;
class RectTransform;
class Sprite;
class Transform;
class UiImage;
} // namespace korvel

namespace Korvel {

class MissionEventUIElement;
class MissionUIButton;
class PresentationUIImage;

/// One entry of the missions page: the mission's name, picture and progress, its events (shown
/// when the entry is open), a button that loads its trigger, a claim button and a delete button
/// that delete mode uncovers by sliding the top panel aside.
class MissionUIElement final : public korvel::Component {
public:
    static void Describe(korvel::Properties<MissionUIElement>& properties);

    /// The x of the top panel in normal and in delete mode.
    static constexpr float NormalTopX = 365;
    static constexpr float DeleteModeTopX = 210;

    void SetData(const ListedMissionRef& data);
    void ToggleMissionEventsVisible();
    void SetMissionEventsVisible(bool visible);
    /// Hides the claim button.
    void ClaimReward();
    void SetDeleteMode(bool enabled);

    bool EventListOpen() const { return eventListOpen; }
    const std::vector<korvel::Handle<MissionEventUIElement>>& EventList() const { return eventList; }

    ListedMissionRef Data;
    korvel::Handle<korvel::Label> missionName;
    korvel::Handle<korvel::Label> description;
    korvel::Handle<korvel::UiImage> dropdownArrowImage;
    korvel::Handle<korvel::RectTransform> movableTopArea;
    korvel::Handle<PresentationUIImage> MissionImage;
    std::shared_ptr<korvel::Sprite> DefaultMissionImage;
    korvel::Handle<MissionUIButton> contentButton;
    korvel::Handle<MissionUIButton> openButton;
    korvel::Handle<MissionUIButton> deleteButton;
    korvel::Handle<MissionUIButton> claimButton;
    korvel::Handle<korvel::UiImage> fillImage;
    korvel::Handle<korvel::Label> fillText;
    /// The event row template (a resource path) and where the rows go.
    std::string eventElementPrefab;
    korvel::Handle<korvel::RectTransform> eventListParent;

private:
    bool HasContentButton() const;

    std::vector<korvel::Handle<MissionEventUIElement>> eventList;
    bool eventListOpen = false;
};

} // namespace Korvel
