#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/ui/PlunLandUIButton.h"

#include <vector>

namespace korvel {
class Button;
}

namespace Korvel::Farm {

class PlunLandItemComponent;
class PlunLandMain;
class PlunLandUIButton;

/// The farm's canvas: the inventory button and the inventory panel, whose tiles show every kind
/// the player holds (with a count) and, dark and locked, every other kind of the catalogue.
/// Choosing a held kind closes the panel and starts placing one item of it.
class PlunLandUIController final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandUIController>& properties);

    korvel::Handle<korvel::GameObject> InventoryUIParent;
    korvel::Handle<korvel::GameObject> PlacementUIParent;
    korvel::Handle<korvel::GameObject> CollectedItemsParent;
    korvel::Handle<korvel::GameObject> LockedItemsParent;
    /// The tile template.
    korvel::Handle<korvel::GameObject> ItemSeedObject;
    /// Its first child is the new-items marker.
    korvel::Handle<korvel::Button> InventoryButton;

    /// Builds every tile anew.
    void RebuildInventory();
    void SetNewItemsAvailable(bool available);
    void SetInventoryButtonInteractable(bool interactable);
    /// The inventory button on the screen, in pixels, at a depth of 1.
    korvel::Vector3 GetInventoryButtonScreenPosition() const;

private:
    void OnStart() override;
    void OnDestroy() override;
    void onButtonClicked(PlunLandUIButton::ActionType action);
    void onItemClicked(PlunLandItemComponent* item);
    void buildTiles();
    void clearTiles();
    void closeInventory();
    PlunLandMain* findMain();

    std::vector<korvel::Handle<PlunLandUIButton>> buttons;
    std::vector<korvel::Handle<PlunLandItemComponent>> items;
    korvel::Handle<PlunLandMain> main;
    bool started = false;
};

} // namespace Korvel::Farm
