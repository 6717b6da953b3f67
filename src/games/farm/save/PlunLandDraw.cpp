/*
 * Draws random records of distinct kinds from a catalogue and tells which kinds may be given as
 * rewards.
 */
#include "games/farm/save/PlunLandDraw.h"

#include "base/Clock.h"

#include <set>

namespace Korvel::Farm {

std::vector<ItemPtr> DrawKinds(const PlunLandInventory::ItemList& catalogue, std::size_t count,
                               const std::function<bool(const PlunLandItem&)>& eligible) {
    std::vector<ItemPtr> candidates;
    std::set<std::string> kinds;
    for (const ItemPtr& item : catalogue) {
        // The eligibility test comes before the insert, so a rejected record does not use up its
        // kind for a later one with the same ID.
        if (item && eligible(*item) && kinds.insert(item->ID).second) {
            candidates.push_back(item);
        }
    }
    std::vector<ItemPtr> picks;
    while (picks.size() < count && !candidates.empty()) {
        const int index = korvel::Random::Current().Range(0, static_cast<int>(candidates.size()));
        picks.push_back(candidates[static_cast<std::size_t>(index)]);
        // A pick leaves the pool: asking for 5 among 3 kinds ends after 3.
        candidates.erase(candidates.begin() + index);
    }
    return picks;
}

bool IsRewardKind(const PlunLandItem& item) {
    return !item.Unique && item.ID.find("logs") == std::string::npos;
}

} // namespace Korvel::Farm
