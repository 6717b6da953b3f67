#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/creatures/IPlunLandBehaviour.h"

#include <string>

namespace korvel {
class Animator;
class AudioSource;
} // namespace korvel

namespace Korvel::Farm {

class PlunLandItemComponent;

/// A creature that walks after another item of the farm, stops beside it, and turns away from
/// obstacles with a turn that gathers speed.
class PlunLandFollow final : public korvel::Component, public IPlunLandBehaviour {
public:
    enum class WanderState { Idle = 0, Turn = 1, Move = 2 };

    static void Describe(korvel::Properties<PlunLandFollow>& properties);

    /// The kind of the item to follow.
    std::string IdToFollow;
    float Distance = 0.2f;
    float Width = 0.2f;
    float Speed = 10;
    float TurnSpeed = 10;
    /// How quickly it steers towards its target.
    float SlowTurnSpeed = 1;

    void SetEnabled(bool enabled) override;
    void ToggleEnabled() override;
    WanderState State() const { return state; }

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    bool closeToTarget();

    WanderState state = WanderState::Idle;
    float turnAmount = 0;
    float turnRollup = 0;
    float currentSpeed = 0;
    float turnTreshold = 90;
    korvel::Handle<korvel::Animator> animator;
    korvel::Handle<korvel::AudioSource> source;
    korvel::Handle<PlunLandItemComponent> itemToFollow;
    bool isCloseToTarget = false;
};

} // namespace Korvel::Farm
