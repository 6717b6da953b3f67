/*
 * Runs the task flow: it offers one task at a time, records when it is taken and finished, and
 * gives the rewards. OnCreate loads the shared inventory, chooses the task and schedules
 * setupPopup, which picks the first popup from the inventory's state. From there showPopup is the
 * one place that changes currentPopup and restarts popupTime, driven by the timer in OnUpdate, by
 * buttons and by the end of a task's video. Taking a task stores it as OnGoingTask and completing
 * it moves it to CompletedTasks, each followed by a save.
 */
#include "games/farm/tasks/PlunLandScanMain.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "games/farm/PlunLandAnalytics.h"
#include "games/farm/save/PlunLandDraw.h"
#include "games/farm/save/PlunLandStorage.h"
#include "games/farm/tasks/PlunLandCharacterAnimations.h"
#include "games/farm/tasks/PlunLandConfig.h"
#include "games/farm/tasks/PlunLandTaskComponent.h"
#include "games/farm/tasks/PlunLandTaskPopup.h"
#include "platform/phone/Application.h"

#include <algorithm>
#include <charconv>

namespace Korvel::Farm {
namespace {

// Local time, because the daily limit compares calendar days as the player sees them.
korvel::DateTime LocalNow() {
    return korvel::Clock::Current().UtcNow().ToLocal();
}

/// Seconds the looping popups wait before they show themselves again.
constexpr float RepeatSeconds = 2000;

} // namespace

void PlunLandScanMain::Describe(korvel::Properties<PlunLandScanMain>& properties) {
    properties.Field("TaskPopup", &PlunLandScanMain::TaskPopup);
    properties.Field("SoundsReminderAnimator", &PlunLandScanMain::SoundsReminderAnimator);
    properties.Field("SceneStartAnimator", &PlunLandScanMain::SceneStartAnimator);
    properties.Field("PopupSetupDelay", &PlunLandScanMain::PopupSetupDelay);
    properties.Field("Intro1Delay", &PlunLandScanMain::Intro1Delay);
    properties.Field("Intro2Delay", &PlunLandScanMain::Intro2Delay);
    properties.Field("Intro3Delay", &PlunLandScanMain::Intro3Delay);
    properties.Field("Intro4Delay", &PlunLandScanMain::Intro4Delay);
    properties.Field("TooSoonSeconds", &PlunLandScanMain::TooSoonSeconds);
    properties.Field("UsePerDayLimit", &PlunLandScanMain::UsePerDayLimit);
    properties.Field("DebugInventory", &PlunLandScanMain::DebugInventory);
    properties.Field("PredefinedItems", &PlunLandScanMain::PredefinedItems);
    properties.Field("MinAppVersion", &PlunLandScanMain::MinAppVersion);
}

// Drops the dots and reads the rest as one number: "1.4.2" becomes 142. Gives nothing for an empty
// text, for a leftover character as in "1.2b", or for a number too large for int. MinAppVersion is
// compared in this same dotless form.
std::optional<int> PlunLandScanMain::VersionNumber(const std::string& version) {
    std::string digits;
    for (char c : version) {
        if (c != '.') {
            digits += c;
        }
    }
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

void PlunLandScanMain::OnCreate() {
    const std::optional<int> version = VersionNumber(korvel::Application::Version());
    if (!version) {
        // An unreadable version does not block the flow; only a number below MinAppVersion does.
        korvel::Log::Info("Version check failed: \"{}\" is not a number", korvel::Application::Version());
    } else if (*version < MinAppVersion) {
        if (TaskPopup) {
            TaskPopup->HideButtons();
        }
        // started stays false, so OnUpdate and OnEnable do nothing, and setupPopup is not
        // scheduled.
        return;
    }
    started = true;
    characterAnimations = gameObject().GetComponentInChildren<PlunLandCharacterAnimations>(true);
    for (const auto& animator : {SoundsReminderAnimator, SceneStartAnimator}) {
        if (animator) {
            animator->KeepStateOnDisable = true;
        }
    }
    // Has to be there before chooseSuggestedTask, which reads the ongoing and completed tasks from
    // it.
    inventory = PlunLandStorage::Load(DebugInventory);
    chooseSuggestedTask();
    for (auto* button : gameObject().GetComponentsInChildren<PlunLandUIButton>(true)) {
        button->OnClick.Subscribe(this, [this](PlunLandUIButton::ActionType action) { onButton(action); });
        // Kept for OnDestroy, which unsubscribes from those that still exist.
        buttons.emplace_back(button);
    }
    Invoke("setup", PopupSetupDelay, [this] { setupPopup(); });
}

void PlunLandScanMain::OnDestroy() {
    for (auto& button : buttons) {
        if (button) {
            button->OnClick.Unsubscribe(this);
        }
    }
}

void PlunLandScanMain::OnEnable() {
    // The first enabling belongs to the start, where setupPopup comes from OnCreate's delayed
    // call. Later ones start the flow over only if the last popup asked for it through
    // resetOnEnable: Hide, TaskEnding and TaskNotCompleted do.
    if (!enabledBefore) {
        enabledBefore = true;
        return;
    }
    if (started && resetOnEnable) {
        resetOnEnable = false;
        setupPopup();
    }
}

void PlunLandScanMain::save() {
    PlunLandStorage::Save(*inventory);
}

const PlunLandTask* PlunLandScanMain::task() const {
    return suggestedTaskComponent ? &suggestedTaskComponent->Task : nullptr;
}

// Decides what is offered, in this order: the ongoing task, nothing if the daily limit applies,
// nothing if all are done, and otherwise the lowest index that is in its window and not completed.
// With no ongoing task, an empty suggestedTaskComponent leads the flow to NoTaskAvailable.
void PlunLandScanMain::chooseSuggestedTask() {
    std::vector<PlunLandTaskComponent*> tasks;
    if (characterAnimations) {
        for (const auto& component : characterAnimations->TaskComponents) {
            if (component) {
                tasks.push_back(component.Get());
            }
        }
    }
    if (inventory->OnGoingTask) {
        for (PlunLandTaskComponent* component : tasks) {
            if (component->Task.Index == inventory->OnGoingTask->Index) {
                suggestedTaskComponent = component;
                break;
            }
        }
        return;
    }
    const korvel::DateTime today = LocalNow();
    // takeTask sets this, so despite its name it holds the time a task was last taken.
    const korvel::DateTime& last = inventory->LastCompletedTime;
    // The year counts too: last year's date is no task taken today.
    if (UsePerDayLimit && last.Year() == today.Year() && last.Month() == today.Month() &&
        last.Day() == today.Day()) {
        return;
    }
    if (inventory->CompletedTasks.size() >= tasks.size()) {
        return;
    }
    // Goes by index, whatever the order in the scene. With indexes 4, 0 and 2 and task 0
    // completed, 2 is offered if its window allows it; otherwise 4 is tried.
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const PlunLandTaskComponent* a, const PlunLandTaskComponent* b) {
                         return a->Task.Index < b->Task.Index;
                     });
    for (PlunLandTaskComponent* component : tasks) {
        const auto* extra = component->GetComponent<PlunLandTaskExtra>();
        // A task without a PlunLandTaskExtra has no window and may be offered on any day.
        if (extra && !extra->InWindow(today.Month(), today.Day())) {
            continue;
        }
        const bool done = std::any_of(
            inventory->CompletedTasks.begin(), inventory->CompletedTasks.end(),
            [&](const PlunLandTask& completed) { return completed.Index == component->Task.Index; });
        if (!done) {
            suggestedTaskComponent = component;
            return;
        }
    }
}

void PlunLandScanMain::setupPopup() {
    if (characterAnimations) {
        characterAnimations->SetState(CharacterAnimationState::Hide);
    }
    if (inventory->OnGoingTask) {
        // The stamp is set by takeTask and is not part of the saved inventory, so a newly created
        // flow has none and asks the question straight away. With TooSoonSeconds at 60, coming
        // back after 20 seconds gives TaskTooSoon and after 90 TaskDoneQuery.
        const bool tooSoon =
            tooSoonTimeStamp.ticks != 0 && LocalNow().SecondsSince(tooSoonTimeStamp) < TooSoonSeconds;
        showPopup(tooSoon ? PopupType::TaskTooSoon : PopupType::TaskDoneQuery);
    } else if (inventory->FirstTimeScanning) {
        showPopup(PopupType::Intro);
        // Cleared and saved as the intro begins, so leaving halfway does not bring it back next
        // time.
        inventory->FirstTimeScanning = false;
        save();
    } else {
        showPopup(suggestedTaskComponent ? PopupType::TaskDescription : PopupType::NoTaskAvailable);
    }
}

// Every popup starts from hidden buttons and reset colours, and its case then adds what it needs.
// A case that does not call character leaves the character as it was: Intro2 to Intro4 go on with
// the intro object, and TaskEnding with the task's.
void PlunLandScanMain::showPopup(PopupType type) {
    PlunLandTaskPopup* popup = TaskPopup.Get();
    const PlunLandConfig* config = PlunLandConfig::Instance();
    if (popup) {
        popup->HideButtons();
        popup->SetPopupColors(nullptr);
    }
    resetOnEnable = false;
    const auto character = [&](CharacterAnimationState state, int index = 0) {
        if (characterAnimations) {
            characterAnimations->SetState(state, index);
        }
    };
    const auto texts = [&](const std::string* title, const std::string& text) {
        if (popup) {
            popup->SetTexts(title, text);
        }
    };
    const auto secondary = [&] {
        if (popup) {
            popup->ShowSecondaryButtons(!inventory->CompletedTasks.empty());
        }
    };
    const std::string none;
    if (!config) {
        // Without a config in use, one with the default texts is added, so words has something to
        // refer to.
        config = gameObject().AddComponent<PlunLandConfig>();
    }
    const PlunLandConfig& words = *config;
    switch (type) {
    case PopupType::Hide:
        resetOnEnable = true;
        break;
    case PopupType::Info:
        texts(&words.InfoTitle, words.InfoText);
        if (popup) {
            popup->ShowReplayButton();
            popup->ShowInfoLink(!words.InfoLinkText.empty() && !words.InfoLinkURL.empty());
        }
        character(CharacterAnimationState::Hide);
        break;
    case PopupType::Intro:
        texts(&words.IntroTitle, words.IntroText);
        character(CharacterAnimationState::Intro);
        break;
    case PopupType::Intro2:
        texts(nullptr, words.Intro2Text);
        break;
    case PopupType::Intro3:
        texts(nullptr, words.Intro3Text);
        break;
    case PopupType::Intro4:
        texts(nullptr, words.Intro4Text);
        break;
    case PopupType::TaskDoneQuery:
    case PopupType::TaskTooSoon: {
        const bool query = type == PopupType::TaskDoneQuery;
        texts(query ? &words.TaskDoneQueryTitle : &words.TaskTooSoonTitle,
              query ? words.TaskDoneQueryText : words.TaskTooSoonText);
        if (popup) {
            popup->ShowTaskButtons();
        }
        secondary();
        character(query ? CharacterAnimationState::IsTaskDone : CharacterAnimationState::TooSoon);
        break;
    }
    case PopupType::TaskDescription:
        if (const PlunLandTask* offered = task()) {
            texts(&offered->Title, offered->Text);
            character(CharacterAnimationState::Task, offered->Index);
        }
        secondary();
        if (popup) {
            popup->SetPopupColors(suggestedTaskComponent.Get());
        }
        break;
    case PopupType::TaskEnding:
        texts(nullptr, task() ? task()->EndingText : none);
        secondary();
        if (popup) {
            popup->SetPopupColors(suggestedTaskComponent.Get());
        }
        resetOnEnable = true;
        break;
    case PopupType::Reward:
        texts(&words.RewardTitle, words.RewardText);
        character(CharacterAnimationState::TaskDone);
        break;
    case PopupType::TaskNotCompleted:
        texts(&words.TaskNotDoneTitle, words.TaskNotDoneText);
        secondary();
        character(CharacterAnimationState::TaskNotDone);
        resetOnEnable = true;
        break;
    case PopupType::NoTaskAvailable:
        texts(&words.NoTaskAvailableTitle, words.NoTaskAvailableText);
        if (popup) {
            popup->ShowInfoButton();
            popup->ShowPlunLandButton();
        }
        character(CharacterAnimationState::NoTaskAvailable);
        break;
    }
    currentPopup = type;
    // Starts the wait again even when the same popup is shown once more.
    popupTime = 0;
    if (popup) {
        popup->gameObject().SetActive(type != PopupType::Hide);
    }
}

// Zero means no timeout: the popup stays until something else, such as a button or the end of a
// task's video, moves it on.
float PlunLandScanMain::waitOf(PopupType type) const {
    switch (type) {
    case PopupType::Intro:
        return Intro1Delay;
    case PopupType::Intro2:
        return Intro2Delay;
    case PopupType::Intro3:
        return Intro3Delay;
    case PopupType::Intro4:
        return Intro4Delay;
    case PopupType::TaskDescription:
        return task() ? task()->PopupTime : 0;
    case PopupType::Info:
    case PopupType::TaskEnding:
    case PopupType::TaskNotCompleted:
        return RepeatSeconds;
    default:
        return 0;
    }
}

void PlunLandScanMain::OnUpdate(float deltaTime) {
    if (!started) {
        return;
    }
    // The first second only fills startTimer; popup times do not run yet.
    if (startTimer < 1) {
        startTimer += deltaTime;
        return;
    }
    popupTime += deltaTime;
    // The task is taken one second before its popup ends: with PopupTime 30 that is at 29, and
    // TaskEnding follows at 30. While OnGoingTask is set, replaying the description does not take
    // it again or renew its times.
    if (currentPopup == PopupType::TaskDescription && !inventory->OnGoingTask && task() &&
        popupTime >= task()->PopupTime - 1) {
        takeTask();
    }
    const float wait = waitOf(currentPopup);
    if (wait <= 0 || popupTime < wait) {
        return;
    }
    switch (currentPopup) {
    case PopupType::Intro:
        showPopup(PopupType::Intro2);
        break;
    case PopupType::Intro2:
        showPopup(PopupType::Intro3);
        break;
    case PopupType::Intro3:
        showPopup(PopupType::Intro4);
        break;
    case PopupType::Intro4:
        showPopup(suggestedTaskComponent ? PopupType::TaskDescription : PopupType::NoTaskAvailable);
        break;
    case PopupType::TaskDescription:
        showPopup(PopupType::TaskEnding);
        break;
    // Info, TaskEnding and TaskNotCompleted arrive here and show themselves again.
    default:
        showPopup(currentPopup);
        break;
    }
}

void PlunLandScanMain::takeTask() {
    const PlunLandTask* offered = task();
    if (!offered) {
        return;
    }
    inventory->OnGoingTask = *offered;
    inventory->LastCompletedTime = LocalNow();
    save();
    tooSoonTimeStamp = LocalNow();
}

void PlunLandScanMain::SetTaskEndingPopup() {
    // The video may end before the timer has taken the task, for example after 20 seconds with
    // PopupTime 30.
    if (!inventory->OnGoingTask) {
        takeTask();
    }
    showPopup(PopupType::TaskEnding);
}

// Does nothing without an ongoing task, so a second yes gives no second reward. One save at the
// end puts the completion, the rewards and the cleared task into the file together.
void PlunLandScanMain::completeTask() {
    if (!inventory->OnGoingTask) {
        return;
    }
    const PlunLandTask done = *inventory->OnGoingTask;
    inventory->CompletedTasks.push_back(done);
    addRewards(done);
    inventory->OnGoingTask.reset();
    save();
}

// Collects ids first and adds the items last, so the draws see the inventory as it was. A task's
// own item comes with up to two more, tasks 0 to 2 have fixed sets, and other indexes draw three
// kinds.
void PlunLandScanMain::addRewards(const PlunLandTask& done) {
    std::vector<std::string> rewards;
    const auto predefined = [&](std::size_t index) {
        // A missing entry gives nothing.
        if (index < PredefinedItems.size() && !PredefinedItems[index].empty()) {
            rewards.push_back(PredefinedItems[index]);
        }
    };
    const auto random = [&](std::size_t count) {
        const auto picks = DrawKinds(inventory->Items, count, [&](const PlunLandItem& item) {
            // Leaves out ids already in rewards, so a drawn item does not repeat the task's own.
            return IsRewardKind(item) && std::find(rewards.begin(), rewards.end(), item.ID) == rewards.end();
        });
        for (const ItemPtr& pick : picks) {
            rewards.push_back(pick->ID);
        }
    };
    const bool catalogue = !inventory->Items.empty();
    if (!done.PredefinedItemID.empty()) {
        rewards.push_back(done.PredefinedItemID);
        if (catalogue) {
            random(2);
        } else {
            predefined(0);
            predefined(1);
        }
    } else if (done.Index >= 0 && done.Index <= 2) {
        // Three entries of PredefinedItems for each task: index 1 reads entries 3, 4 and 5.
        const auto first = static_cast<std::size_t>(done.Index) * 3;
        predefined(first);
        predefined(first + 1);
        predefined(first + 2);
    } else if (catalogue) {
        random(3);
    } else {
        rewards.push_back("cow");
    }
    for (const std::string& id : rewards) {
        // Unclaimed: the farm's chest hands it out.
        inventory->AddOwnedItem(std::make_shared<PlunLandItem>(id));
    }
}

void PlunLandScanMain::onButton(PlunLandUIButton::ActionType action) {
    // Hides at once and sets resetOnEnable; a case that shows another popup overrides this. For
    // OpenPlunLand and InfoLink it stands, so enabling the flow again goes through setupPopup. The
    // character is not touched, which leaves ReplayCurrent an object to restart.
    showPopup(PopupType::Hide);
    switch (action) {
    case PlunLandUIButton::ActionType::OpenPlunLand:
        PlunLandAnalytics::TaskSkipped(task());
        break;
    case PlunLandUIButton::ActionType::TaskDoneYes:
        PlunLandAnalytics::TaskCompleted(task());
        completeTask();
        showPopup(PopupType::Reward);
        break;
    case PlunLandUIButton::ActionType::TaskDoneNo:
        PlunLandAnalytics::TaskNotCompleted(task());
        showPopup(PopupType::TaskNotCompleted);
        break;
    case PlunLandUIButton::ActionType::ReplayTask:
        if (characterAnimations) {
            characterAnimations->ReplayCurrent();
        }
        showPopup(suggestedTaskComponent ? PopupType::TaskDescription : PopupType::NoTaskAvailable);
        PlunLandAnalytics::TaskReplayed(task());
        break;
    case PlunLandUIButton::ActionType::ToggleInfo:
        if (characterAnimations) {
            characterAnimations->ReplayCurrent();
        }
        showPopup(PopupType::Info);
        PlunLandAnalytics::InfoClicked();
        break;
    case PlunLandUIButton::ActionType::InfoLink:
        if (const PlunLandConfig* config = PlunLandConfig::Instance()) {
            korvel::Application::OpenUrl(config->InfoLinkURL);
        }
        break;
    default:
        korvel::Log::Info("This PlunLand button action is not defined");
        break;
    }
}

} // namespace Korvel::Farm
