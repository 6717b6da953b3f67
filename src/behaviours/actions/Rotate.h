#pragma once

#include "base/Maths.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Enum.h"

namespace Korvel {

/// How touching the content affects a Rotate behaviour's spin.
KORVEL_ENUM(RotateBehaviourTouchAction, None = 0, StopOnTouch = 1, PauseOnHold = 2)

} // namespace Korvel

namespace Korvel::Behaviours {

/// Spins the content about its own axes; a hold on the content can stop or pause the spin.
class Rotate final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<Rotate>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("XSpeed", &Rotate::XSpeed);
        properties.Argument("YSpeed", &Rotate::YSpeed);
        properties.Argument("ZSpeed", &Rotate::ZSpeed);
        properties.Argument("TouchAction", &Rotate::TouchAction);
    }

    /// Degrees a second per unit of speed.
    static constexpr float DegreesPerSpeed = 10;

    void Init() override;

    float XSpeed = 0;
    float YSpeed = 0;
    float ZSpeed = 0;
    RotateBehaviourTouchAction TouchAction = RotateBehaviourTouchAction::None;

private:
    void OnUpdate(float deltaTime) override;

    bool isOn = false;
    /// Degrees a second about the local axes.
    korvel::Vector3 rotationVelocity{0};
};

} // namespace Korvel::Behaviours
