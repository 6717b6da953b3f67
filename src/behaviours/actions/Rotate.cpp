/*
 * Turns the object on each update at a velocity computed once in Init, while touch events switch
 * the turning off and on through isOn.
 */
#include "behaviours/actions/Rotate.h"

#include "behaviours/ContentSearch.h"
#include "core/touch/TouchController.h"
#include "engine/physics/Collider.h"

namespace Korvel::Behaviours {

void Rotate::Init() {
    rotationVelocity = korvel::Vector3(XSpeed, YSpeed, ZSpeed) * DegreesPerSpeed;
    isOn = true;
    Touch::TouchController::ColliderHoldStarted().Subscribe(this, [this](const korvel::RaycastHit& hit) {
        // After StopOnTouch nothing but Init sets isOn again; PauseOnHold resumes when a touch
        // ends.
        if (TouchAction != RotateBehaviourTouchAction::None && hit.collider &&
            IsAtOrBelow(&hit.collider->gameObject(), gameObject())) {
            isOn = false;
        }
    });
    Touch::TouchController::TouchEnded().Subscribe(this, [this] {
        if (TouchAction == RotateBehaviourTouchAction::PauseOnHold) {
            isOn = true;
        }
    });
}

void Rotate::OnUpdate(float deltaTime) {
    if (isOn) {
        // Speed 9 gives 90 degrees a second, so 0.5 seconds turn 45 degrees.
        transform().Rotate(rotationVelocity * deltaTime);
    }
}

} // namespace Korvel::Behaviours
