#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace Korvel {

/// Turns its object about z, so that a loader shows it is busy. Degrees per second of real time,
/// negative for clockwise.
class Spinner final : public korvel::Component {
public:
    static void Describe(korvel::Properties<Spinner>& properties) {
        properties.Field("DegreesPerSecond", &Spinner::DegreesPerSecond);
    }

    float DegreesPerSecond = -270;

protected:
    void OnUpdate(float deltaTime) override;
};

} // namespace Korvel
