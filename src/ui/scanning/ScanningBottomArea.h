#pragma once

#include "engine/scene/Component.h"

namespace Korvel {

/// A handle on the scanner's bottom bar layout, so that panels put into it (the brush's tools) can
/// have it laid out again.
class ScanningBottomArea final : public korvel::Component {
public:
    /// Lays the bottom area out again: its layout group is switched off and on.
    static void UpdateArea();

protected:
    void OnCreate() override;
};

} // namespace Korvel
