/*
 * Passes a click of the Button on the same object on as the farm's own event, with the action code
 * read at the time of the click.
 */
#include "games/farm/ui/PlunLandUIButton.h"

#include "engine/gui/controls/Button.h"

namespace Korvel::Farm {

void PlunLandUIButton::Describe(korvel::Properties<PlunLandUIButton>& properties) {
    properties.Field("actionType", &PlunLandUIButton::actionType);
}

void PlunLandUIButton::OnStart() {
    if (auto* button = GetComponent<korvel::Button>()) {
        button->OnClick.Subscribe(this, [this] {
            if (OnClick.HasListeners()) {
                OnClick.Raise(actionType);
            }
        });
    }
}

} // namespace Korvel::Farm
