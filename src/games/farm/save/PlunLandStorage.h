#pragma once

#include "base/Result.h"
#include "games/farm/save/PlunLandInventory.h"

#include <filesystem>
#include <memory>
#include <optional>

/// The farm's save file: "PlunLand/Inventory.plunlanddata" in the app's data folder, Base64 text of
/// the inventory's object graph. Whoever loads while another holds a loaded inventory (the farm and
/// the task flow, both on screen) gets that same inventory, so neither's save undoes the other's
/// progress. Main thread.
namespace Korvel::Farm::PlunLandStorage {

std::filesystem::path SavePath();

/// The saved inventory, or a new player's start set (the debug one with `debug`) when there is no
/// save or it cannot be read; an unreadable save is moved aside beside it, never deleted.
std::shared_ptr<PlunLandInventory> Load(bool debug);
/// Writes the whole inventory, replacing the old file only once the new one is complete.
void Save(const PlunLandInventory& inventory);
/// Deletes the save file; inventories in memory stay as they are.
void Clear();

/// The inventory in the file; none when there is no file. Fails when it cannot be read.
korvel::Result<std::optional<PlunLandInventory>> LoadClass(const std::filesystem::path& filepath);
korvel::Status SaveClass(const PlunLandInventory& data, const std::filesystem::path& filepath);

/// A new player's farm, all placed: 19 items, or with `debug` one of every kind.
PlunLandInventory StartSet(bool debug);

} // namespace Korvel::Farm::PlunLandStorage
