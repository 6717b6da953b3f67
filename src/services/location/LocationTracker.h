#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "services/location/Coordinate.h"

#include <optional>

namespace Korvel {

/// The device's satellite position. Once the user has granted the location permission, Init
/// starts the location service; each start yields one fix (the service is stopped after it unless
/// tracking is continuous), and every resume starts it again. Location restrictions read
/// LastCoordinate.
class LocationTracker final : public korvel::Component {
public:
    /// Metres.
    static constexpr float DesiredAccuracy = 5;
    static constexpr float UpdateDistance = 5;

    /// Starts the service when location services are on and it is neither running nor starting.
    void Init();
    void SetContinuousTracking(bool enabled);

    /// Raised with every fix that is read.
    korvel::Event<const Coordinate&> LocationUpdated;
    /// The latest fix; none before the first.
    std::optional<Coordinate> LastCoordinate;

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    bool continuousTracking = false;
    bool inited = false;
};

} // namespace Korvel
