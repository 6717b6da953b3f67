#include "behaviours/launchers/OnUIClick.h"

#include "behaviours/ContentSearch.h"
#include "contracts/BehaviourUtility.h"
#include "engine/gui/controls/Button.h"

namespace Korvel::Behaviours {

void OnUIClick::Init() {
    if (UIButton.empty()) {
        return;
    }
    korvel::GameObject* found = FindByName(gameObject(), UIButton, false);
    auto* button = found ? found->GetComponent<korvel::Button>() : nullptr;
    if (!button) {
        return;
    }
    // The button belongs to the content and dies with it; the listener ends with this launcher.
    button->OnClick.Subscribe(this, [this] { BehaviourUtility::InitTargetBehaviour(&gameObject(), Target); });
}

} // namespace Korvel::Behaviours
