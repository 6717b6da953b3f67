#pragma once

#include "base/Result.h"
#include "games/farm/save/PlunLandInventory.h"
#include "platform/NrbfGraph.h"

#include <vector>

/// The farm save's object graph: PlunLandInventory, PlunLandItem, SerialVector3 and PlunLandTask
/// as classes of the app's library (names without a namespace), lists as the system's generic
/// lists. A record held in two places is written once.
namespace Korvel::Farm::SaveGraph {

korvel::Nrbf::Value ToGraph(const PlunLandInventory& inventory);
/// The inventory of a graph that the reader checked against Classes(); fails when the root is
/// not an inventory.
korvel::Result<PlunLandInventory> FromGraph(const korvel::Nrbf::Value& root);
/// What a save may hold.
const std::vector<korvel::Nrbf::ClassSchema>& Classes();

} // namespace Korvel::Farm::SaveGraph
