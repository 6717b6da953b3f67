#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/creatures/IPlunLandBehaviour.h"

#include <string>

namespace korvel {
class Animator;
class AudioSource;
class Camera;
} // namespace korvel

namespace Korvel::Farm {

class PlunLandItemComponent;

/// A figure whose pivot (a head) keeps turning towards another item of the farm, or spins when
/// there is none; with a camera of its own, it shows its view in a corner while it turns.
class PlunLandLookAt final : public korvel::Component, public IPlunLandBehaviour {
public:
    enum class ActionState { Idle = 0, Turn = 1 };

    static void Describe(korvel::Properties<PlunLandLookAt>& properties);

    std::string IdToLookAt;
    korvel::Handle<korvel::GameObject> PivotToTurn;
    float TurnSpeed = 10;

    void SetEnabled(bool enabled) override;
    void ToggleEnabled() override;
    ActionState State() const { return state; }

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

    ActionState state = ActionState::Idle;
    korvel::Handle<korvel::Animator> animator;
    korvel::Handle<korvel::AudioSource> source;
    korvel::Handle<PlunLandItemComponent> itemToFollow;
    korvel::Handle<korvel::Camera> cam;
};

} // namespace Korvel::Farm
