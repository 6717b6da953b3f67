#pragma once

#include "games/farm/creatures/PlunLandWalker.h"

namespace Korvel::Farm {

/// A creature that walks ahead and turns away from whatever stands in its way.
class PlunLandWander final : public PlunLandWalker {
public:
    static void Describe(korvel::Properties<PlunLandWander>& properties) {
        properties.Include<PlunLandWalker>();
    }

private:
    void OnUpdate(float deltaTime) override;
};

} // namespace Korvel::Farm
