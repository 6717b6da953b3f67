#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace Korvel {

/// Grows and shrinks its object smoothly between MinScale and 1 and back, once every Period
/// seconds of real time, so that a hint draws the eye.
class Pulse final : public korvel::Component {
public:
    static void Describe(korvel::Properties<Pulse>& properties) {
        properties.Field("Period", &Pulse::Period).Range(0.1f, 10);
        properties.Field("MinScale", &Pulse::MinScale).Range(0, 1);
    }

    float Period = 1;
    float MinScale = 0.8f;

protected:
    void OnEnable() override { elapsed = 0; }
    void OnUpdate(float deltaTime) override;

private:
    float elapsed = 0;
};

} // namespace Korvel
