#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <vector>

namespace PlunSoccer {

/// How a package binds what its buttons do: a click of the button on this object shows some
/// objects and hides others (opening and closing panels, putting a prop on).
class ClickSetsActive final : public korvel::Component {
public:
    static void Describe(korvel::Properties<ClickSetsActive>& properties);

    std::vector<korvel::Handle<korvel::GameObject>> Show;
    std::vector<korvel::Handle<korvel::GameObject>> Hide;

private:
    void OnCreate() override;
};

} // namespace PlunSoccer
