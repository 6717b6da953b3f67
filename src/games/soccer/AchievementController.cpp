/*
 * Looks for a prop to hand out: the scan runs through the list in its given order and keeps no
 * state, so the same entry comes back on later calls until its prop is no longer locked.
 */
#include "games/soccer/AchievementController.h"

#include "games/soccer/WearableItem.h"

namespace PlunSoccer {

void AchievementData::Describe(korvel::Properties<AchievementData>& properties) {
    properties.Field("description", &AchievementData::description);
    properties.Field("goalsNeeded", &AchievementData::goalsNeeded);
    properties.Field("crossbarsNeeded", &AchievementData::crossbarsNeeded);
    properties.Field("persistentGoalsNeeded", &AchievementData::persistentGoalsNeeded);
    properties.Field("itemDrop", &AchievementData::itemDrop);
}

void AchievementController::Describe(korvel::Properties<AchievementController>& properties) {
    properties.Field("Achievements", &AchievementController::Achievements);
}

const AchievementData* AchievementController::checkAchievement(int goals, int persistentGoals,
                                                               int crossbars) const {
    for (const AchievementData& achievement : Achievements) {
        // The prop's handle is tested before Locked is read through it. The limits are inclusive
        // and joined, so one left at 0 is met by counts from 0 up: goalsNeeded 3 with the others
        // at 0 needs just three goals.
        if (achievement.itemDrop && achievement.itemDrop->Locked && goals >= achievement.goalsNeeded &&
            persistentGoals >= achievement.persistentGoalsNeeded &&
            crossbars >= achievement.crossbarsNeeded) {
            // Points into Achievements, so changing that list can leave the result dangling.
            return &achievement;
        }
    }
    return nullptr;
}

} // namespace PlunSoccer
