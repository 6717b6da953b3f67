#include "games/soccer/ClickSetsActive.h"

#include "engine/gui/controls/Button.h"

namespace PlunSoccer {

void ClickSetsActive::Describe(korvel::Properties<ClickSetsActive>& properties) {
    properties.Field("Show", &ClickSetsActive::Show);
    properties.Field("Hide", &ClickSetsActive::Hide);
}

void ClickSetsActive::OnCreate() {
    // Bound at creation, so that a click works even before the button was first shown.
    if (auto* button = GetComponent<korvel::Button>()) {
        button->OnClick.Subscribe(this, [this] {
            for (const auto& object : Hide) {
                if (object) {
                    object->SetActive(false);
                }
            }
            for (const auto& object : Show) {
                if (object) {
                    object->SetActive(true);
                }
            }
        });
    }
}

} // namespace PlunSoccer
