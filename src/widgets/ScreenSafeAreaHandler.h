#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <vector>

namespace korvel {
class RectTransform;
}

namespace Korvel {

/// Fits its panels into the screen's safe area (clear of notches and system bars) at its first
/// frame; later changes of the safe area are not followed.
class ScreenSafeAreaHandler final : public korvel::Component {
public:
    static void Describe(korvel::Properties<ScreenSafeAreaHandler>& properties);

    std::vector<korvel::Handle<korvel::RectTransform>> SafeAreaPanels;

protected:
    void OnStart() override;
};

} // namespace Korvel
