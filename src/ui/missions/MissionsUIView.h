#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "ui/menu/IAppUIView.h"
#include "ui/missions/ListedMission.h"
#include "widgets/UIButton.h"

#include <memory>
#include <string>
#include <vector>

namespace korvel {
class Sprite;
class RectTransform;
class UiImage;
} // namespace korvel

namespace Korvel {

class MissionUIElement;

/// The Missions screen: every stored mission the user has not deleted, then every won
/// competition, read from storage each time it is shown. The user opens an entry to see its
/// events, claims a reward once the mission is complete (a competition's as often as liked), loads
/// a mission's trigger, and in delete mode deletes entries. It writes back only claims and
/// deletions.
class MissionsUIView final : public korvel::Component, public IAppUIView {
public:
    static void Describe(korvel::Properties<MissionsUIView>& properties);

    void Show() override;
    /// Destroys the entries and ends delete mode.
    void Hide() override;

    bool DeleteModeActive() const { return deleteModeActive; }
    const std::vector<korvel::Handle<MissionUIElement>>& MissionList() const { return missionList; }
    const ListedMissionRef& SelectedMission() const { return selectedMission; }

    /// The toolbar button that switches delete mode, showing deleteSprite or closeSprite.
    korvel::Handle<korvel::UiImage> deleteAllButton;
    korvel::Handle<korvel::RectTransform> missionsParent;
    /// The entry template (a resource path).
    std::string missionPrefab;
    std::shared_ptr<korvel::Sprite> deleteSprite;
    std::shared_ptr<korvel::Sprite> closeSprite;
    /// Shown instead of the list while it has no entries; the delete-mode button goes meanwhile.
    korvel::Handle<korvel::GameObject> emptyState;

protected:
    void OnEnable() override;

private:
    void OnUIButtonClicked(UIButton& sender, const ClickArgs& args);
    void OnPopupAnswered(const ClickArgs& args);
    /// Adds an entry; the first of its kind becomes the selected one and opens.
    void AddEntry(const ListedMissionRef& mission, bool firstOfItsKind);
    MissionUIElement* EntryOf(const ListedMissionRef& mission) const;
    void AskToClaim(const ListedMissionRef& mission);
    void AskToDelete(const ListedMissionRef& mission);
    void Claim(const ListedMissionRef& mission);
    void Delete(const ListedMissionRef& mission);
    void ToggleDeleteMode();
    void LoadTriggerOf(const ListedMissionRef& mission);
    void ShowWhetherEmpty();

    bool subscribed = false;
    bool deleteModeActive = false;
    std::vector<korvel::Handle<MissionUIElement>> missionList;
    ListedMissionRef selectedMission;
};

} // namespace Korvel
