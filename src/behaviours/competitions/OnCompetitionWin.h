#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Enum.h"

#include <string>

namespace Korvel {

/// What the button of a won competition does with the code.
KORVEL_ENUM(CompetitionWinAction, LinkWithCode = 0, DisplayCode = 1)

} // namespace Korvel

namespace Korvel::Behaviours {

/// Shows the code won in the content's competition on one of its buttons; with `LinkWithCode`
/// a tap opens `LinkURL` followed by the code.
class OnCompetitionWin final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OnCompetitionWin>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Action", &OnCompetitionWin::Action);
        properties.Argument("UIButton", &OnCompetitionWin::UIButton).Hint("SelectFromUIButtons");
        properties.Argument("LinkURL", &OnCompetitionWin::LinkURL);
    }

    void Init() override;

    CompetitionWinAction Action = CompetitionWinAction::LinkWithCode;
    std::string UIButton;
    std::string LinkURL;

private:
    void onTapped();

    std::string code;
};

} // namespace Korvel::Behaviours
