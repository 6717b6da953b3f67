#pragma once

namespace Korvel::Farm {

/// What a farm item's behaviours answer to: picking the item up switches them off, a tap on it
/// toggles them.
class IPlunLandBehaviour {
public:
    virtual ~IPlunLandBehaviour() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void ToggleEnabled() = 0;
};

} // namespace Korvel::Farm
