#pragma once

#include "contracts/AbstractKorvelBehaviour.h"

#include <string>

namespace Korvel::Behaviours {

/// Fires its target when the UI button of that name inside the content is clicked.
class OnUIClick final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OnUIClick>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("UIButton", &OnUIClick::UIButton).Hint("SelectFromUIButtons");
        properties.Argument("Target", &OnUIClick::Target).Hint("SelectFromBehaviours");
    }

    void Init() override;

    std::string UIButton;
    std::string Target;
};

} // namespace Korvel::Behaviours
