/*
 * Moves item records between the inventory's lists, matching them by InstanceID rather than by
 * address. Placing and recycling both take the item out through removePlacedOrOwned before
 * appending it, which keeps an item from standing in two lists.
 */
#include "games/farm/save/PlunLandInventory.h"

#include "base/Clock.h"
#include "base/Log.h"

#include <algorithm>

namespace Korvel::Farm {
namespace {

/// Removes the first record with this identity; false when there is none.
bool RemoveFirst(PlunLandInventory::ItemList& list, const std::string& instanceId) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const ItemPtr& entry) {
        return entry && entry->InstanceID == instanceId;
    });
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

} // namespace

ItemPtr PlunLandInventory::Find(const ItemList& list, const std::string& instanceId) {
    for (const ItemPtr& entry : list) {
        if (entry && entry->InstanceID == instanceId) {
            return entry;
        }
    }
    return nullptr;
}

ItemPtr PlunLandInventory::FindKind(const ItemList& list, const std::string& id) {
    for (const ItemPtr& entry : list) {
        if (entry && entry->ID == id) {
            return entry;
        }
    }
    return nullptr;
}

// Placed items are searched first, owned ones only if that finds nothing. A miss is just logged,
// and PlaceItem and RecycleItem append the item all the same. The by-value pointer keeps the
// record, and the InstanceID passed by reference, alive while the list entry is erased.
void PlunLandInventory::removePlacedOrOwned(ItemPtr item) {
    if (Find(PlacedItems, item->InstanceID)) {
        RemoveFirst(PlacedItems, item->InstanceID);
    } else if (!RemoveFirst(OwnedItems, item->InstanceID)) {
        korvel::Log::Info("Trying to remove owned item taht doesnt exist");
    }
}

void PlunLandInventory::PlaceItem(ItemPtr item) {
    if (!item) {
        return;
    }
    removePlacedOrOwned(item);
    // The caller's record is stored, not the one removed, so a copy with a new position replaces
    // the old entry.
    PlacedItems.push_back(item);
}

void PlunLandInventory::RecycleItem(ItemPtr item) {
    if (!item) {
        return;
    }
    removePlacedOrOwned(item);
    RecycledItems.push_back(item);
}

void PlunLandInventory::RemoveItem(ItemPtr item) {
    if (item) {
        removePlacedOrOwned(item);
    }
}

void PlunLandInventory::UpdateItemCreatedTime(const PlunLandItem& item) {
    // The argument may be a copy, so the stored record is looked up and changed; an item that is
    // not placed changes nothing.
    if (const ItemPtr placed = Find(PlacedItems, item.InstanceID)) {
        placed->CreatedTime = korvel::Clock::Current().UtcNow();
        placed->CreatedTime.kind = korvel::DateTimeKind::Utc;
    }
}

void PlunLandInventory::AddOwnedItem(const ItemPtr& data) {
    if (data && !Find(OwnedItems, data->InstanceID)) {
        OwnedItems.push_back(data);
    }
}

void PlunLandInventory::AddInventoryItem(const ItemPtr& data) {
    Items.push_back(data);
}

void PlunLandInventory::CreatePrefilledItem(const std::string& id, korvel::Vector3 pos, korvel::Vector3 rot,
                                            bool unique) {
    auto item = std::make_shared<PlunLandItem>(id);
    item->Place(pos, rot);
    item->Claimed = true;
    item->Unique = unique;
    // PlaceItem takes items from the owned list, so the new one has to pass through it first.
    AddOwnedItem(item);
    PlaceItem(item);
}

} // namespace Korvel::Farm
