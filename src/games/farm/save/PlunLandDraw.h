#pragma once

#include "games/farm/save/PlunLandInventory.h"

#include <functional>
#include <vector>

namespace Korvel::Farm {

/// Up to `count` records of different kinds from the catalogue, drawn uniformly among the
/// eligible kinds; fewer when there are fewer eligible kinds, so a draw always ends.
std::vector<ItemPtr> DrawKinds(const PlunLandInventory::ItemList& catalogue, std::size_t count,
                               const std::function<bool(const PlunLandItem&)>& eligible);

/// Neither one of a kind nor logs: what raffles, doubling and task rewards may give.
bool IsRewardKind(const PlunLandItem& item);

} // namespace Korvel::Farm
