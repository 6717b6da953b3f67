#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "games/farm/save/PlunLandItem.h"

#include <map>
#include <memory>
#include <vector>

namespace korvel {
class Collider;
class Material;
class Sprite;
} // namespace korvel

namespace Korvel::Farm {

/// One item on the farm, made from an item template of the package. On a template, Data carries
/// the kind's ID and Unique; on a re-created item it is the inventory's own record; on one taken
/// from the inventory a copy of the owned record. Its first child holds what it looks like.
class PlunLandItemComponent final : public korvel::Component {
public:
    enum class PlacementType { Invalid = 0, Valid = 1, Recycler = 2 };

    static void Describe(korvel::Properties<PlunLandItemComponent>& properties);

    /// Every item component created and not destroyed, in order of creation.
    static std::vector<PlunLandItemComponent*>& ItemComponents();

    ItemPtr Data;
    /// The kind's picture on inventory tiles.
    std::shared_ptr<korvel::Sprite> UIImage;

    /// Picked up: raised 0.15 over a flat shadow, behaviours off; or put down.
    void SetSelected(bool selected);
    /// Where it stands now, tinted red where it cannot stand and green over the recycler.
    PlacementType CheckCollisions();
    /// The first collider among its descendants, inactive ones included.
    korvel::Collider* FindCollider() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void tint(PlacementType type);

    korvel::Handle<korvel::Collider> col;
    std::map<const korvel::Material*, korvel::Color> originalColors;
    std::vector<korvel::Handle<korvel::GameObject>> shadowObjects;
    PlacementType placementType = PlacementType::Valid;
};

} // namespace Korvel::Farm
