#pragma once

#include "base/Event.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "games/farm/save/PlunLandItem.h"

#include <memory>

namespace korvel {
class AudioSource;
class Material;
} // namespace korvel

namespace Korvel::Farm {

class PlunLandItemComponent;

/// The object all farm items live under. A long press picks an item up, the finger drags it over
/// the ground, two fingers turn it, and a tap puts it down where it fits, recycles it over the
/// recycler, or leaves it held (red) where it does not. A tap on an item not held makes it react.
class PlunLandItemPlacement final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandItemPlacement>& properties);

    /// Seconds a press lasts before it picks the item up.
    static constexpr float PickUpSeconds = 0.5f;

    /// An item was put down: new, moved or turned.
    korvel::Event<PlunLandItemComponent*> ItemPlaced;
    /// An item was dropped on the recycler.
    korvel::Event<PlunLandItemComponent*> ItemRecycled;

    std::shared_ptr<korvel::Material> ShadowMaterial;
    /// Its position, up direction and world scale say where items may stand.
    korvel::Handle<korvel::GameObject> Ground;
    korvel::Handle<korvel::AudioSource> SelectAudio;
    korvel::Handle<korvel::AudioSource> UnSelectAudio;

    /// Re-creates a saved item: the copy carries the inventory's own record.
    void PlaceExistingItem(PlunLandItemComponent* itemPrefab, const ItemPtr& item);
    /// Starts placing a new item of the template's kind, chosen on an inventory tile.
    void SetItemToPlace(PlunLandItemComponent* item);
    PlunLandItemComponent* SelectedItem() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate(float deltaTime) override;
    void onTapped(korvel::Vector2 position, const korvel::RaycastHit& hit);
    void onHoldStarted(const korvel::RaycastHit& hit);
    void onTouchEnded();
    void onDragged(korvel::Vector2 point);
    void onTwisted(float amount);
    void putDown(bool recycled);
    static void react(PlunLandItemComponent& item);
    static void play(const korvel::Handle<korvel::AudioSource>& audio);

    korvel::Handle<PlunLandItemComponent> heldItem;
    korvel::Handle<PlunLandItemComponent> selectedItem;
    float holdTimer = 0;
    korvel::Vector3 selectedOffset{0};
};

} // namespace Korvel::Farm
