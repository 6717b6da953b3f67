#pragma once

#include "base/DateTime.h"
#include "games/farm/save/PlunLandItem.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvel::Farm {

/// A player's whole farm progress, as the save holds it. An item (by InstanceID) is in at most one
/// of OwnedItems, PlacedItems and RecycledItems; Items, the catalogue, holds the item templates' own
/// records, compared with the others only by ID. Lists keep insertion order, which is the order in
/// which the farm re-creates items and builds its tiles. Saved lists may hold null entries, which
/// every operation passes over.
struct PlunLandInventory {
    using ItemList = std::vector<ItemPtr>;

    /// The task taken and not yet completed.
    std::optional<PlunLandTask> OnGoingTask;
    /// In order of completion.
    std::vector<PlunLandTask> CompletedTasks;
    /// The catalogue: one record per item kind met among the farm's templates.
    ItemList Items;
    /// Collected and not placed (Claimed), or waiting in the chest (not Claimed).
    ItemList OwnedItems;
    /// Standing on the farm, with positions and rotations.
    ItemList PlacedItems;
    /// Recycled since the last recycling reward.
    ItemList RecycledItems;
    bool FirstTimeScanning = true;
    bool FirstTimePlacing = true;
    /// Local time at which the last task was taken; the minimum value until then.
    korvel::DateTime LastCompletedTime;
    /// Doubles every chest that opens at farm start while set.
    bool DoubleNextChest = false;

    // Items come by value: the caller's may be an entry of the very list they leave.

    /// Moves the item to the end of the placed items, from there or from the owned ones.
    void PlaceItem(ItemPtr item);
    /// Moves the item from the placed (else the owned) items to the recycled ones.
    void RecycleItem(ItemPtr item);
    /// Takes the item out of the placed (else the owned) items.
    void RemoveItem(ItemPtr item);
    /// The placed record of this item grows anew from now.
    void UpdateItemCreatedTime(const PlunLandItem& item);
    /// Adds it to the owned items unless they hold it already.
    void AddOwnedItem(const ItemPtr& data);
    /// Adds a kind to the catalogue, without any check.
    void AddInventoryItem(const ItemPtr& data);
    /// A claimed item of kind `id` placed at pos with Euler angles rot.
    void CreatePrefilledItem(const std::string& id, korvel::Vector3 pos, korvel::Vector3 rot, bool unique);

    /// The first record of `list` with this InstanceID, or null.
    static ItemPtr Find(const ItemList& list, const std::string& instanceId);
    /// The first record of `list` of this kind, or null.
    static ItemPtr FindKind(const ItemList& list, const std::string& id);

private:
    void removePlacedOrOwned(ItemPtr item);
};

} // namespace Korvel::Farm
