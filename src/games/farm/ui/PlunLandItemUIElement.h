#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace korvel {
class Label;
}

namespace Korvel::Farm {

class PlunLandItemComponent;

/// One tile of the inventory panel: the picture of a kind, white when held and black when locked,
/// with a count bubble when several are held. Its object carries the image and the button.
class PlunLandItemUIElement final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandItemUIElement>& properties);

    korvel::Event<PlunLandItemComponent*> Clicked;
    korvel::Handle<korvel::Label> CountText;
    korvel::Handle<korvel::GameObject> CountBubble;
    /// The item template the tile stands for.
    korvel::Handle<PlunLandItemComponent> Item;
    int count = 0;

    void SetData(PlunLandItemComponent* itemData, bool collected);
    void AddClone();
};

} // namespace Korvel::Farm
