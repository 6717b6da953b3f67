/*
 * Drives the game from the ball's events. Goals and crossbar hits raise counters that are then
 * checked for achievements, and misses count toward the end of the game. The best score, lifetime
 * goals and unlocked props are read from the preferences at the start and written back as soon as
 * they change. The display, popup and table are optional throughout: without them the counting and
 * storing go on. The per-game counters are cleared when a game ends, not when the replay button is
 * pressed.
 */
#include "games/soccer/PlunSoccerController.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/gui/controls/Button.h"
#include "engine/physics/Physics.h"
#include "games/soccer/AchievementController.h"
#include "games/soccer/GameOverView.h"
#include "games/soccer/HighScoreList.h"
#include "games/soccer/PlunAnalytics.h"
#include "games/soccer/PlunSoccerBall.h"
#include "games/soccer/PlunSoccerPopup.h"
#include "games/soccer/SoccerChance.h"
#include "games/soccer/SoccerUi.h"
#include "games/soccer/WearableItem.h"
#include "platform/Preferences.h"

namespace PlunSoccer {

namespace Preferences = korvel::Preferences;

namespace {

/// A game ends at this many misses.
constexpr int MissesAllowed = 3;

} // namespace

void PlunSoccerController::Describe(korvel::Properties<PlunSoccerController>& properties) {
    properties.Field("soccerBall", &PlunSoccerController::soccerBall);
    properties.Field("ui", &PlunSoccerController::ui);
    properties.Field("inventoryUi", &PlunSoccerController::inventoryUi);
    properties.Field("inventoryButton", &PlunSoccerController::inventoryButton);
    properties.Field("highScoreTable", &PlunSoccerController::highScoreTable);
    properties.Field("RandomSeed", &PlunSoccerController::RandomSeed);
}

// Order matters in places: the old gravity is saved before it is replaced, and the wearable items
// are collected before the stored names are looked up among them.
void PlunSoccerController::OnStart() {
    SoccerChance::Seed(static_cast<std::uint64_t>(RandomSeed));
    gravityBefore = korvel::Physics::Gravity();
    // Points down the game's own up axis at 4.905, so tilted content still has its ball fall
    // toward its own ground.
    korvel::Physics::SetGravity(transform().Up() * (-9.81f * 0.5f));

    if (soccerBall) {
        soccerBall->HitGoal.Subscribe(this, [this] { onGoal(); });
        soccerBall->Shot.Subscribe(this, [this](korvel::Vector3) { onShot(); });
        soccerBall->HitCrossbar.Subscribe(this, [this] { onCrossbar(); });
        soccerBall->Miss.Subscribe(this, [this] { onMiss(); });
    }
    achievementController = GetComponent<AchievementController>();
    if (ui && ui->popup) {
        ui->popup->WearClicked.Subscribe(this, [this] { onWear(); });
    }
    GameOverView* view = ui ? ui->gameOver.Get() : nullptr;
    if (view) {
        for (const auto& button : {view->ReplayButton, view->HighScoreCancelButton}) {
            if (button) {
                button->OnClick.Subscribe(this, [this] { onReplay(); });
            }
        }
        if (view->InventoryButton) {
            view->InventoryButton->OnClick.Subscribe(this, [this] { onInventory(); });
        }
        // Hidden only after its buttons are wired; onMiss brings it back through Show.
        view->gameObject().SetActive(false);
    }
    localHighScore = Preferences::GetInt(local_storage_highscore_key);
    persistentGoals = Preferences::GetInt(local_storage_persistent_goals_key);
    if (ui) {
        ui->SetGoals(goals);
        ui->SetOwnHighScore(localHighScore);
        ui->SetMisses(misses);
    }
    collectWearableItems();
    loadUnlockedItems();
    if (inventoryUi) {
        // The inventory keeps its designed size whatever the content's scale.
        if (inventoryUi->transform().ChildCount() > 0) {
            const korvel::Vector3 scale = transform().LossyScale();
            // The inverse of the world scale cancels it on each axis: content scaled to 0.5 gives
            // the child a local scale of 2.
            inventoryUi->transform().GetChild(0)->SetLocalScale({1 / scale.x, 1 / scale.y, 1 / scale.z});
        }
        inventoryUi->SetActive(false);
    }
    // Until this delayed load runs, the table has no rows and answers a rank of 1000, unless a
    // game ends sooner and loads it.
    Invoke("LoadHighScoresToTable", 3, [this] { LoadHighScoresToTable(); });
}

void PlunSoccerController::collectWearableItems() {
    for (WearableItem* item : gameObject().GetComponentsInChildren<WearableItem>(true)) {
        // The name is the key under which an unlocked item is stored, so it must be unique: the
        // first item keeps it, and a later one is logged and left out of loading and saving.
        if (wearableItems.contains(item->ItemName)) {
            korvel::Log::Error("ERROR: Trying to add a prop to wearable list with an already existing key");
            continue;
        }
        wearableItems.emplace(item->ItemName, item);
    }
}

// Names that match no collected item are skipped without a word, and the next storeUnlockedItems
// drops them from the stored list.
void PlunSoccerController::loadUnlockedItems() {
    if (!Preferences::HasKey(local_storage_items_key)) {
        return;
    }
    for (const std::string& name :
         korvel::Text::Split(Preferences::GetString(local_storage_items_key), ',')) {
        const auto found = wearableItems.find(name);
        if (found != wearableItems.end() && found->second) {
            found->second->Unlock();
        }
    }
}

void PlunSoccerController::OnDestroy() {
    if (soccerBall) {
        soccerBall->HitGoal.Unsubscribe(this);
        soccerBall->Shot.Unsubscribe(this);
        soccerBall->HitCrossbar.Unsubscribe(this);
        soccerBall->Miss.Unsubscribe(this);
    }
    if (ui && ui->popup) {
        ui->popup->WearClicked.Unsubscribe(this);
    }
    // The game's gravity leaves with it: content after it falls as before.
    if (gravityBefore) {
        korvel::Physics::SetGravity(*gravityBefore);
    }
}

void PlunSoccerController::LoadHighScoresToTable() {
    if (highScoreTable) {
        highScoreTable->LoadHighScores();
    }
}

void PlunSoccerController::onShot() {
    PlunAnalytics::BallShot();
}

// The lifetime count is saved at every goal, so leaving in the middle of a game loses none. Both
// counts are raised before the achievements are checked, so the goal just scored is included.
void PlunSoccerController::onGoal() {
    ++goals;
    ++persistentGoals;
    Preferences::SetInt(local_storage_persistent_goals_key, persistentGoals);
    if (ui) {
        ui->SetGoals(goals);
    }
    checkAchievements();
    PlunAnalytics::GotGoal();
}

void PlunSoccerController::onCrossbar() {
    ++crossbarHits;
    checkAchievements();
}

// Below the limit only the count and display change. At the limit the order matters: the view gets
// the results first, then the best score is updated, the counters are cleared, and last the
// listeners are told.
void PlunSoccerController::onMiss() {
    ++misses;
    if (misses >= MissesAllowed) {
        PlunAnalytics::GameEnded(goals);
        LoadHighScoresToTable();
        if (ui) {
            ui->SetGoals(goals);
            if (ui->gameOver) {
                // Gets the best score from before this game: with 7 goals against a best of 5 it
                // is called with 7 and 5, and only afterwards does the best become 7.
                ui->gameOver->Show(goals, localHighScore);
            }
        }
        // Equalling the best score changes and stores nothing.
        if (goals > localHighScore) {
            localHighScore = goals;
            if (ui) {
                ui->SetOwnHighScore(localHighScore);
            }
            Preferences::SetInt(local_storage_highscore_key, localHighScore);
        }
        // Cleared before GameOver is raised, so its listeners read a fresh game. The goals display
        // keeps the final count until onReplay, while the misses display is set to 0 below.
        goals = 0;
        misses = 0;
        crossbarHits = 0;
        GameOver.Raise();
    }
    if (ui) {
        ui->SetMisses(misses);
    }
}

// Grants at most one achievement per call, and one without a prop is passed over entirely, with no
// popup or event.
void PlunSoccerController::checkAchievements() {
    if (!achievementController) {
        return;
    }
    const AchievementData* met =
        achievementController->checkAchievement(goals, persistentGoals, crossbarHits);
    if (!met || !met->itemDrop) {
        return;
    }
    // A copy: unlocking changes what the list would answer.
    const AchievementData achievement = *met;
    if (ui) {
        ui->SetAchievement(achievement);
    }
    // Must come before storeUnlockedItems, which writes only the items no longer locked.
    achievement.itemDrop->Unlock();
    ItemUnlocked.Raise();
    PlunAnalytics::GotItemDrop(achievement.itemDrop->ItemName);
    storeUnlockedItems();
}

// Rewrites the whole list in name order, for example "cap,scarf". The comma is the separator that
// loadUnlockedItems splits on, so an item name must not contain one.
void PlunSoccerController::storeUnlockedItems() const {
    std::string names;
    for (const auto& [name, item] : wearableItems) {
        if (item && !item->Locked) {
            names += (names.empty() ? "" : ",") + name;
        }
    }
    Preferences::SetString(local_storage_items_key, names);
}

void PlunSoccerController::onReplay() {
    if (ui && ui->gameOver) {
        ui->gameOver->gameObject().SetActive(false);
    }
    if (ui) {
        // The counter went to 0 when the game ended; this brings the display in line with it.
        ui->SetGoals(goals);
    }
}

void PlunSoccerController::onInventory() {
    if (ui && ui->gameOver) {
        ui->gameOver->gameObject().SetActive(false);
    }
    // A click as the package's handlers know it, whether or not the button is on the screen.
    if (inventoryButton) {
        inventoryButton->OnClick.Raise();
    }
}

// Wearing from the popup raises the click of the item's own button, so it runs the same handlers
// as a click on that button. Nothing happens while the popup holds no achievement with a prop.
void PlunSoccerController::onWear() {
    if (!ui || !ui->popup || !ui->popup->Data || !ui->popup->Data->itemDrop) {
        return;
    }
    if (auto* button = ui->popup->Data->itemDrop->ItemButton()) {
        button->OnClick.Raise();
    }
}

// Hides the whole display object; onInventoryHidden is its counterpart, and without that call the
// display stays hidden.
void PlunSoccerController::onMenuButtonClick() {
    if (ui) {
        ui->gameObject().SetActive(false);
    }
}

void PlunSoccerController::onInventoryHidden() {
    if (ui) {
        ui->gameObject().SetActive(true);
    }
}

} // namespace PlunSoccer
