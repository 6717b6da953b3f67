#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>
#include <vector>

namespace PlunSoccer {

class WearableItem;

/// An achievement: what it takes, and the prop it unlocks.
struct AchievementData {
    static void Describe(korvel::Properties<AchievementData>& properties);

    /// Shown in the prize popup.
    std::string description;
    /// Goals in the current game.
    int goalsNeeded = 0;
    /// Crossbar hits in the current game.
    int crossbarsNeeded = 0;
    /// Goals over all games on this device.
    int persistentGoalsNeeded = 0;
    korvel::Handle<WearableItem> itemDrop;
};

/// The package's achievements, in order.
class AchievementController final : public korvel::Component {
public:
    static void Describe(korvel::Properties<AchievementController>& properties);

    std::vector<AchievementData> Achievements;

    /// The first achievement met whose prop is still locked, or null.
    const AchievementData* checkAchievement(int goals, int persistentGoals, int crossbars) const;
};

} // namespace PlunSoccer
