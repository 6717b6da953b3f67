/*
 * Pointer clicks and submits both end in Press, which raises OnClick if the button may be used.
 */
#include "engine/gui/controls/Button.h"

namespace korvel {

void Button::Describe(Properties<Button>& properties) {
    properties.Include<Selectable>();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    OnClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

} // namespace korvel
