#pragma once

#include "games/farm/creatures/PlunLandWalker.h"

#include <string>

namespace Korvel::Farm {

class PlunLandItemComponent;

/// A creature that walks after another item of the farm, stops beside it, and turns away from
/// obstacles with a turn that gathers speed.
class PlunLandFollow final : public PlunLandWalker {
public:
    static void Describe(korvel::Properties<PlunLandFollow>& properties);

    /// The kind of the item to follow.
    std::string IdToFollow;
    /// How quickly it steers towards its target.
    float SlowTurnSpeed = 1;

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    bool closeToTarget();
    void steer(float deltaTime);

    float turnRollup = 0;
    korvel::Handle<PlunLandItemComponent> itemToFollow;
    bool isCloseToTarget = false;
};

} // namespace Korvel::Farm
