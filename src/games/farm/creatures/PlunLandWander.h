#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/creatures/IPlunLandBehaviour.h"

namespace korvel {
class Animator;
class AudioSource;
} // namespace korvel

namespace Korvel::Farm {

/// A creature that walks ahead and turns away from whatever stands in its way.
class PlunLandWander final : public korvel::Component, public IPlunLandBehaviour {
public:
    enum class WanderState { Idle = 0, Turn = 1, Move = 2 };

    static void Describe(korvel::Properties<PlunLandWander>& properties);

    /// Length of the obstacle rays.
    float Distance = 0.2f;
    /// Sideways spread of the side rays.
    float Width = 0.2f;
    /// Top walking speed, units a second.
    float Speed = 10;
    /// Degrees a second.
    float TurnSpeed = 10;

    void SetEnabled(bool enabled) override;
    void ToggleEnabled() override;
    WanderState State() const { return state; }
    float CurrentSpeed() const { return currentSpeed; }

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

    WanderState state = WanderState::Idle;
    float turnAmount = 0;
    float currentSpeed = 0;
    float turnTreshold = 90;
    korvel::Handle<korvel::Animator> animator;
    korvel::Handle<korvel::AudioSource> source;
};

} // namespace Korvel::Farm
