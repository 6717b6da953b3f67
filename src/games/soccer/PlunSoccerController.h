#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace korvel {
class Button;
}

namespace PlunSoccer {

class AchievementController;
class HighScoreList;
class PlunSoccerBall;
class SoccerUi;
class WearableItem;

/// The penalty game's root: counts the goals and misses of a game, ends it at the third miss,
/// keeps the best score, the lifetime goals and the unlocked props on the device, grants
/// achievements, and wires the ball, the display, the game-over view, the prize popup and the
/// inventory together. Its up axis is the game's up; gravity follows it at half strength.
class PlunSoccerController final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunSoccerController>& properties);

    /// A game ended.
    korvel::Event<> GameOver;
    /// An achievement unlocked a prop.
    korvel::Event<> ItemUnlocked;

    static inline const std::string local_storage_items_key = "korvel_plun_soccer_items11012";
    static inline const std::string local_storage_highscore_key = "korvel_plun_soccer_highscore";
    static inline const std::string local_storage_persistent_goals_key = "korvel_plun_soccer_goals";

    korvel::Handle<PlunSoccerBall> soccerBall;
    korvel::Handle<SoccerUi> ui;
    korvel::Handle<korvel::GameObject> inventoryUi;
    korvel::Handle<korvel::Button> inventoryButton;
    korvel::Handle<HighScoreList> highScoreTable;
    /// Seeds the game's own chance at its start, so that a game plays out the same every time.
    std::int64_t RandomSeed = 11012;

    int Goals() const { return goals; }
    int Misses() const { return misses; }
    int CrossbarHits() const { return crossbarHits; }
    int LocalHighScore() const { return localHighScore; }
    int PersistentGoals() const { return persistentGoals; }
    const std::map<std::string, korvel::Handle<WearableItem>>& WearableItems() const { return wearableItems; }

    void LoadHighScoresToTable();
    /// For the package's menu button: hides the display.
    void onMenuButtonClick();
    /// For the package's inventory: shows the display again.
    void onInventoryHidden();

private:
    void OnStart() override;
    void OnDestroy() override;

    void onShot();
    void onGoal();
    void onCrossbar();
    void onMiss();
    void checkAchievements();
    void storeUnlockedItems() const;
    void onReplay();
    void onInventory();
    void onWear();
    void collectWearableItems();
    void loadUnlockedItems();

    korvel::Handle<AchievementController> achievementController;
    int goals = 0;
    int misses = 0;
    int crossbarHits = 0;
    int localHighScore = 0;
    int persistentGoals = 0;
    std::map<std::string, korvel::Handle<WearableItem>> wearableItems;
    /// The world's gravity before the game changed it.
    std::optional<korvel::Vector3> gravityBefore;
};

} // namespace PlunSoccer
