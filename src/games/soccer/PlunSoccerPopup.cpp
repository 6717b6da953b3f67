/*
 * Fills and drives a popup whose parts are optional handles, each tested before use so that a
 * scene may leave one out. The setters put in text and picture, both buttons hide the popup, and
 * the left one first raises WearClicked.
 */
#include "games/soccer/PlunSoccerPopup.h"

#include "engine/gui/graphics/Sprite.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/UiImage.h"

namespace PlunSoccer {

void PlunSoccerPopup::Describe(korvel::Properties<PlunSoccerPopup>& properties) {
    properties.Field("topText", &PlunSoccerPopup::topText);
    properties.Field("rightButton", &PlunSoccerPopup::rightButton);
    properties.Field("leftButton", &PlunSoccerPopup::leftButton);
    properties.Field("itemImage", &PlunSoccerPopup::itemImage);
    properties.Field("glow", &PlunSoccerPopup::glow);
}

void PlunSoccerPopup::OnStart() {
    if (leftButton) {
        leftButton->OnClick.Subscribe(this, [this] {
            // Raised before hiding, so subscribers run while the popup is still active.
            WearClicked.Raise();
            gameObject().SetActive(false);
        });
    }
    if (rightButton) {
        rightButton->OnClick.Subscribe(this, [this] { gameObject().SetActive(false); });
    }
}

void PlunSoccerPopup::OnUpdate(float /*deltaTime*/) {
    // A fixed step a frame, as the burst behind a new best score turns.
    if (glow && glow->gameObject().ActiveInHierarchy()) {
        // The step ignores the frame time: at 60 frames a second 0.4 adds up to 24 a second.
        glow->transform().Rotate({0, 0, 0.4f});
    }
}

void PlunSoccerPopup::SetImage(std::shared_ptr<korvel::Sprite> sprite) {
    if (itemImage) {
        itemImage->Sprite = std::move(sprite);
    }
}

void PlunSoccerPopup::SetText(std::string text) {
    if (topText) {
        topText->SetText(std::move(text));
    }
}

} // namespace PlunSoccer
