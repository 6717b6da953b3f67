#pragma once

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/save/PlunLandInventory.h"
#include "games/farm/ui/PlunLandUIButton.h"

#include <memory>
#include <string>
#include <vector>

namespace korvel {
class Animator;
}

namespace Korvel::Farm {

class PlunLandCharacterAnimations;
class PlunLandTaskComponent;
class PlunLandTaskPopup;

KORVEL_ENUM(PlunLandPopupType, Hide = 0, Info = 1, Intro = 2, Intro2 = 3, Intro3 = 4, Intro4 = 5,
            TaskDoneQuery = 6, TaskTooSoon = 7, TaskDescription = 8, TaskEnding = 9, Reward = 10,
            TaskNotCompleted = 11, NoTaskAvailable = 12)

/// The root of the task scene shown on a scanned print: a character gives the player small tasks
/// to do away from the app, one at a time in index order, and asks at the next visit whether the
/// task was done; a done task puts reward items into the farm's chest. A popup state machine.
class PlunLandScanMain final : public korvel::Component {
public:
    using PopupType = PlunLandPopupType;

    static void Describe(korvel::Properties<PlunLandScanMain>& properties);

    korvel::Handle<PlunLandTaskPopup> TaskPopup;
    korvel::Handle<korvel::Animator> SoundsReminderAnimator;
    korvel::Handle<korvel::Animator> SceneStartAnimator;
    float PopupSetupDelay = 0;
    float Intro1Delay = 3;
    float Intro2Delay = 3;
    float Intro3Delay = 3;
    float Intro4Delay = 3;
    /// Seconds after taking a task within which an answer is too soon.
    float TooSoonSeconds = 60;
    /// At most one task a day.
    bool UsePerDayLimit = false;
    bool DebugInventory = false;
    /// Reward kinds by index (0 to 8 are read).
    std::vector<std::string> PredefinedItems;
    /// Older app versions (2.10.3 reads as 2103) do not start the flow.
    int MinAppVersion = 0;

    /// Takes the task on offer and shows its ending; the character's video ended.
    void SetTaskEndingPopup();
    PopupType CurrentPopup() const { return currentPopup; }
    PlunLandInventory* Inventory() const { return inventory.get(); }
    const PlunLandTaskComponent* SuggestedTask() const { return suggestedTaskComponent.Get(); }

    /// The app version text as a number ("2.10.3" gives 2103); none when it is not one.
    static std::optional<int> VersionNumber(const std::string& version);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnUpdate(float deltaTime) override;
    void chooseSuggestedTask();
    void setupPopup();
    void showPopup(PopupType type);
    void takeTask();
    void completeTask();
    void addRewards(const PlunLandTask& task);
    void onButton(PlunLandUIButton::ActionType action);
    void save();
    const PlunLandTask* task() const;
    float waitOf(PopupType type) const;

    std::vector<korvel::Handle<PlunLandUIButton>> buttons;
    std::shared_ptr<PlunLandInventory> inventory;
    korvel::Handle<PlunLandTaskComponent> suggestedTaskComponent;
    korvel::Handle<PlunLandCharacterAnimations> characterAnimations;
    PopupType currentPopup = PopupType::Hide;
    float popupTime = 0;
    float startTimer = 0;
    bool resetOnEnable = false;
    bool started = false;
    bool enabledBefore = false;
    korvel::DateTime tooSoonTimeStamp;
};

} // namespace Korvel::Farm
