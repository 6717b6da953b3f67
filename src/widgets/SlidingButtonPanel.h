#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace Korvel {

/// Slides its panel out of view (to `hiddenPosition`) when the screen has not been touched for
/// `hideTimeout` seconds, and back (to `visiblePosition`) on the next touch, easing 15 % of the
/// way each frame.
class SlidingButtonPanel final : public korvel::Component {
public:
    static void Describe(korvel::Properties<SlidingButtonPanel>& properties);

    float hideTimeout = 2.5f;
    korvel::Vector2 hiddenPosition{0, 120};
    korvel::Vector2 visiblePosition{0, 0};

protected:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

private:
    /// Real seconds (the clock's) of the last touch.
    double lastTouchTime = 0;
};

} // namespace Korvel
