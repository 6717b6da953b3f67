/*
 * Draws one inventory tile and counts the items it stands for. SetData comes first, as it resets
 * the count to one and hides the bubble; each AddClone then adds one and shows the bubble, so the
 * second item reads "2".
 */
#include "games/farm/ui/PlunLandItemUIElement.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/UiImage.h"
#include "games/farm/items/PlunLandItemComponent.h"

#include <string>

namespace Korvel::Farm {

void PlunLandItemUIElement::Describe(korvel::Properties<PlunLandItemUIElement>& properties) {
    properties.Field("CountText", &PlunLandItemUIElement::CountText);
    properties.Field("CountBubble", &PlunLandItemUIElement::CountBubble);
}

void PlunLandItemUIElement::SetData(PlunLandItemComponent* itemData, bool collected) {
    Item = itemData;
    count = 1;
    if (auto* image = GetComponent<korvel::UiImage>()) {
        image->Sprite = itemData ? itemData->UIImage : nullptr;
        image->Color = collected ? korvel::Color::White() : korvel::Color{0, 0, 0, 1};
        image->SetEnabled(true);
    }
    if (auto* button = GetComponent<korvel::Button>()) {
        button->SetEnabled(true);
        // Clearing first keeps a repeated SetData from raising Clicked twice for one click. The
        // handler reads Item at the time of the click.
        button->OnClick.Clear();
        button->OnClick.Subscribe(this, [this] { Clicked.Raise(Item.Get()); });
    }
    if (CountBubble) {
        CountBubble->SetActive(false);
    }
}

void PlunLandItemUIElement::AddClone() {
    ++count;
    if (CountBubble) {
        CountBubble->SetActive(true);
    }
    if (CountText) {
        CountText->SetText(std::to_string(count));
    }
}

} // namespace Korvel::Farm
