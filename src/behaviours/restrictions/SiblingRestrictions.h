#pragma once

#include "base/DateTime.h"
#include "contracts/AbstractRestriction.h"
#include "engine/scene/Enum.h"

#include <optional>
#include <string>

namespace Korvel {

/// What a RandomPriority rule does when several unused items share the top priority.
KORVEL_ENUM(PriorityBehaviour, RandomizeOne = 0, SelectAll = 1)

} // namespace Korvel

namespace Korvel::Restrictions {

// These rules choose among the items of one trigger that carry the same rule (their siblings):
// the first decision of the trigger's pass selects, the others answer from the selection.

/// Shows the items written for the device's language, else those in English.
class Language final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<Language>& properties) {
        properties.Argument("ContentLanguage", &Language::ContentLanguage).Hint("SelectFromLanguages");
    }
    void Init() override;
    bool Restricted();

    /// Two letters, as the device names its language.
    std::string ContentLanguage;
};

/// Shows one item, drawn by weight.
class RandomWeight final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<RandomWeight>& properties) {
        properties.Argument("Weight", &RandomWeight::Weight);
        properties.Argument("ReRaffleOnScan", &RandomWeight::ReRaffleOnScan);
    }
    void Init() override;
    bool Restricted();
    /// With ReRaffleOnScan the trigger is dropped, so that the next scan draws anew.
    void OnTrackingLost() override;

    int Weight = 0;
    bool ReRaffleOnScan = false;
};

/// Rotates through the items of its group by priority, one load after another: the highest
/// unused priority first, until every member has been shown once.
class RandomPriority final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<RandomPriority>& properties) {
        properties.Argument("Group", &RandomPriority::Group).Range(1, 10);
        properties.Argument("Priority", &RandomPriority::Priority).Range(0, 20);
        properties.Argument("SamePriorityBehaviour", &RandomPriority::SamePriorityBehaviour);
        properties.Argument("RescanTime", &RandomPriority::RescanTime).Range(0, 120);
    }
    void Init() override;
    /// Records the moment when it shows.
    bool Restricted();
    /// Once shown for longer than RescanTime, the trigger is dropped so the next scan goes on
    /// with the rotation.
    void OnTrackingLost() override;

    /// 0 is read as 1.
    int Group = 0;
    int Priority = 0;
    PriorityBehaviour SamePriorityBehaviour = PriorityBehaviour::RandomizeOne;
    /// Seconds.
    float RescanTime = 0;

private:
    bool decide();

    std::optional<korvel::DateTime> startTime;
};

} // namespace Korvel::Restrictions
