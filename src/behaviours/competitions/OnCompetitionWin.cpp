#include "behaviours/competitions/OnCompetitionWin.h"

#include "behaviours/ContentSearch.h"
#include "behaviours/competitions/CompetitionRestriction.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/GameObject.h"
#include "platform/Uri.h"
#include "platform/phone/Application.h"

namespace Korvel::Behaviours {

void OnCompetitionWin::Init() {
    auto* restriction = gameObject().GetComponent<Restrictions::Competition>();
    if (UIButton.empty() || !restriction) {
        return;
    }
    korvel::GameObject* found = FindByName(gameObject(), UIButton, false);
    auto* button = found ? found->GetComponent<korvel::Button>() : nullptr;
    if (!button || !restriction->Result || !restriction->Result->Response) {
        return;
    }
    code = restriction->Result->Response->Code;
    button->OnClick.Subscribe(this, [this] { onTapped(); });
    // The content is still hidden when its behaviours start: what counts is what shows with it.
    for (korvel::GameObject* object : SwitchedOnSubtree(*found)) {
        if (auto* label = object->GetComponent<korvel::Label>()) {
            label->SetText(code);
            break;
        }
    }
}

void OnCompetitionWin::onTapped() {
    if (Action == CompetitionWinAction::LinkWithCode) {
        // The code goes into the address as one escaped component.
        korvel::Application::OpenUrl(LinkURL + korvel::Uri::EscapeComponent(code));
    }
}

} // namespace Korvel::Behaviours
