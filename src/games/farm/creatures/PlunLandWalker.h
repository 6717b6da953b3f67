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

/// What the wandering and the following creature share: standing or walking, turning away from
/// obstacles by a fresh random angle, and speeding up from a stop.
class PlunLandWalker : public korvel::Component, public IPlunLandBehaviour {
public:
    enum class WanderState { Idle = 0, Turn = 1, Move = 2 };

    static void Describe(korvel::Properties<PlunLandWalker>& properties);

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

protected:
    void OnStart() override;
    /// Starts a turn when something stands ahead; whether it did.
    bool turnFromObstacle();
    /// Speeds up towards Speed and steps ahead.
    void walk(float deltaTime);
    /// Turns by `degrees` this frame, left for a left turn; true once the whole turn is done.
    bool turn(float degrees);

    WanderState state = WanderState::Idle;
    float turnAmount = 0;
    float currentSpeed = 0;
    float turnTreshold = 90;
    korvel::Handle<korvel::Animator> animator;
    korvel::Handle<korvel::AudioSource> source;
};

} // namespace Korvel::Farm
