/*
 * Runs the farm's inventory panel: it builds tiles from the player's inventory and the item
 * templates, and acts on the farm buttons below it. OnStart gathers the templates first, since
 * buildTiles matches records against them, and RebuildInventory later replaces the tiles from the
 * same list. A click on a collected tile hands its template to the item placement and closes the
 * panel.
 */
#include "games/farm/ui/PlunLandUIController.h"

#include "base/Log.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/core/Canvas.h"
#include "engine/scene/Scene.h"
#include "games/farm/PlunLandAnalytics.h"
#include "games/farm/PlunLandMain.h"
#include "games/farm/items/PlunLandItemComponent.h"
#include "games/farm/items/PlunLandItemPlacement.h"
#include "games/farm/save/PlunLandStorage.h"
#include "games/farm/ui/PlunLandItemUIElement.h"

#include <map>

namespace Korvel::Farm {

void PlunLandUIController::Describe(korvel::Properties<PlunLandUIController>& properties) {
    properties.Field("InventoryUIParent", &PlunLandUIController::InventoryUIParent);
    properties.Field("PlacementUIParent", &PlunLandUIController::PlacementUIParent);
    properties.Field("CollectedItemsParent", &PlunLandUIController::CollectedItemsParent);
    properties.Field("LockedItemsParent", &PlunLandUIController::LockedItemsParent);
    properties.Field("ItemSeedObject", &PlunLandUIController::ItemSeedObject);
    properties.Field("InventoryButton", &PlunLandUIController::InventoryButton);
}

// Keeps the root after the first successful search and searches again only while the handle is
// empty.
PlunLandMain* PlunLandUIController::findMain() {
    if (!main) {
        main = gameObject().GetComponentInParent<PlunLandMain>();
    }
    return main.Get();
}

void PlunLandUIController::OnStart() {
    // Must be set before buildTiles runs, which returns at once without it.
    started = true;
    if (PlunLandMain* root = findMain(); root && root->ItemPrefabContainer) {
        for (auto* item : root->ItemPrefabContainer->GetComponentsInChildren<PlunLandItemComponent>(true)) {
            items.emplace_back(item);
        }
    }
    buildTiles();
    for (auto* button : gameObject().GetComponentsInChildren<PlunLandUIButton>(true)) {
        button->OnClick.Subscribe(this,
                                  [this](PlunLandUIButton::ActionType action) { onButtonClicked(action); });
        // Kept so that OnDestroy can unsubscribe from the same buttons; one that is gone by then
        // is skipped there.
        buttons.emplace_back(button);
    }
    if (auto* canvas = GetComponent<korvel::Canvas>()) {
        canvas->SortingOrder = 20;
    }
}

void PlunLandUIController::OnDestroy() {
    for (auto& button : buttons) {
        if (button) {
            button->OnClick.Unsubscribe(this);
        }
    }
}

// Before OnStart this only clears: buildTiles does nothing yet, and OnStart builds the first tiles
// itself.
void PlunLandUIController::RebuildInventory() {
    clearTiles();
    buildTiles();
}

// Destroys every child of both parents, so nothing but tiles should be placed under them.
void PlunLandUIController::clearTiles() {
    for (const auto& parent : {CollectedItemsParent, LockedItemsParent}) {
        if (!parent) {
            continue;
        }
        for (korvel::Transform* tile : parent->transform().Children()) {
            GetScene().Destroy(&tile->gameObject());
        }
    }
}

void PlunLandUIController::buildTiles() {
    PlunLandMain* root = findMain();
    if (!started || !root || !ItemSeedObject) {
        return;
    }
    const PlunLandInventory& inventory = root->GetInventory();
    // Finds the first template with the given ID, or null. Templates without data are passed over.
    const auto templateOf = [&](const std::string& id) -> PlunLandItemComponent* {
        for (const auto& item : items) {
            if (item && item->Data && item->Data->ID == id) {
                return item.Get();
            }
        }
        return nullptr;
    };
    // Copies the seed object under the parent, switches the copy on and sets its scale to 1. The
    // result is null when the seed carries no tile component, so callers check it.
    const auto makeTile = [&](korvel::GameObject* parent) {
        korvel::GameObject* tile = GetScene().Instantiate(*ItemSeedObject, &parent->transform());
        tile->SetActive(true);
        tile->transform().SetLocalScale(korvel::Vector3(1));
        return tile->GetComponent<PlunLandItemUIElement>();
    };
    // One tile per ID: of three claimed records with the same ID, the first makes the tile and the
    // other two raise its count to 3. The first one also supplies the data given to the template.
    std::map<std::string, PlunLandItemUIElement*> collected;
    if (CollectedItemsParent) {
        for (const ItemPtr& owned : inventory.OwnedItems) {
            // Unclaimed records get no tile here; their kind can still appear among the locked
            // ones below.
            if (!owned || !owned->Claimed) {
                continue;
            }
            if (auto made = collected.find(owned->ID); made != collected.end()) {
                made->second->AddClone();
                continue;
            }
            PlunLandItemComponent* itemTemplate = templateOf(owned->ID);
            // A record whose ID matches no template has no picture to show and is left out.
            if (!itemTemplate) {
                continue;
            }
            PlunLandItemUIElement* tile = makeTile(CollectedItemsParent.Get());
            if (!tile) {
                continue;
            }
            // The item copied from the template on a click carries this very record's identity.
            itemTemplate->Data = std::make_shared<PlunLandItem>(*owned);
            tile->SetData(itemTemplate, true);
            tile->Clicked.Subscribe(this, [this](PlunLandItemComponent* item) { onItemClicked(item); });
            collected[owned->ID] = tile;
        }
    }
    if (LockedItemsParent) {
        for (const auto& item : items) {
            // Unique kinds are left out of the locked list, so they appear in the panel only once
            // claimed.
            if (!item || !item->Data || item->Data->Unique) {
                continue;
            }
            // A kind is left out of the locked list only when the record found for it is claimed;
            // one owned but not yet claimed still shows as locked.
            if (const ItemPtr first = PlunLandInventory::FindKind(inventory.OwnedItems, item->Data->ID);
                first && first->Claimed) {
                continue;
            }
            if (PlunLandItemUIElement* tile = makeTile(LockedItemsParent.Get())) {
                // No listener is attached to a locked tile, so a click on it does not start a
                // placement.
                tile->SetData(item.Get(), false);
            }
        }
    }
}

void PlunLandUIController::SetNewItemsAvailable(bool available) {
    // The button's first child serves as the marker for new items, so the order of its children in
    // the scene matters.
    if (InventoryButton && InventoryButton->transform().ChildCount() > 0) {
        InventoryButton->transform().GetChild(0)->gameObject().SetActive(available);
    }
}

void PlunLandUIController::SetInventoryButtonInteractable(bool interactable) {
    if (InventoryButton) {
        InventoryButton->SetInteractable(interactable);
    }
}

// The depth is fixed at 1, whatever the button's own z is. Without a button the result is (0, 0,
// 1).
korvel::Vector3 PlunLandUIController::GetInventoryButtonScreenPosition() const {
    if (!InventoryButton) {
        return {0, 0, 1};
    }
    const korvel::Vector3 position = InventoryButton->transform().Position();
    return {position.x, position.y, 1};
}

void PlunLandUIController::closeInventory() {
    if (InventoryUIParent) {
        InventoryUIParent->SetActive(false);
    }
}

void PlunLandUIController::onButtonClicked(PlunLandUIButton::ActionType action) {
    switch (action) {
    case PlunLandUIButton::ActionType::OpenInventory:
        PlunLandAnalytics::InventoryOpened();
        if (InventoryUIParent) {
            InventoryUIParent->SetActive(true);
        }
        // Opening the panel counts as having seen the new items, so the marker goes out.
        SetNewItemsAvailable(false);
        break;
    case PlunLandUIButton::ActionType::CloseInventory:
        closeInventory();
        break;
    case PlunLandUIButton::ActionType::DeleteSave:
        PlunLandStorage::Clear();
        break;
    // Every farm button found under this object reports here, so codes this panel does not handle,
    // such as ReplayTask or InfoLink, end up here and are only logged.
    default:
        korvel::Log::Info("This PlunLand button action is not defined");
        break;
    }
}

// The panel closes even when no root or placement is found, in which case the click has no other
// effect.
void PlunLandUIController::onItemClicked(PlunLandItemComponent* item) {
    if (PlunLandMain* root = findMain()) {
        if (auto* placement = root->gameObject().GetComponentInChildren<PlunLandItemPlacement>(true)) {
            placement->SetItemToPlace(item);
        }
    }
    closeInventory();
}

} // namespace Korvel::Farm
