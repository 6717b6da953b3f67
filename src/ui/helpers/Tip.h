#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>

namespace korvel {
class Label;
}

namespace Korvel {

/// A localized hint that the user can switch off with the settings' hint switch (stored under
/// `Config::HintSystemKey`, on when absent), unless it is always visible.
class Tip final : public korvel::Component {
public:
    static void Describe(korvel::Properties<Tip>& properties);

    korvel::Handle<korvel::Label> TipText;
    std::string LocalizationKey;
    bool AlwaysVisible = false;

    /// The hint switch changed: shows or hides the tip, unless it is always visible.
    void OnTipsToggled(bool enabled);

protected:
    /// Follows the hint switch from the start, also while hidden.
    void OnCreate() override;
    void OnStart() override;
};

} // namespace Korvel
