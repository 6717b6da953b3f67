/*
 * Sends the shared record as the tap's one argument, the shape the missions page expects.
 */
#include "ui/missions/MissionUIButton.h"

namespace Korvel {

void MissionUIButton::Describe(korvel::Properties<MissionUIButton>& properties) {
    properties.Include<UIButton>();
}

void MissionUIButton::OnClick() {
    InvokeClick({Data});
}

} // namespace Korvel
