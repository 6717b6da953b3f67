/*
 * Fills the label once, at start; without a label or a key the existing text stays.
 */
#include "ui/helpers/LocalizedLabel.h"

#include "engine/gui/graphics/Label.h"
#include "services/localization/Localization.h"

namespace Korvel {

void LocalizedLabel::OnStart() {
    if (auto* label = GetComponent<korvel::Label>(); label && !Key.empty()) {
        label->SetText(Utils::Localization::GetString(Key));
    }
}

} // namespace Korvel
