#pragma once

#include "base/Maths.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace korvel {
class Animator;
class GameObject;
struct RaycastHit;
} // namespace korvel

namespace Korvel::Behaviours {

/// Walks the content to a tapped point on an invisible floor around it: it turns towards the
/// point and moves there, with its animators' "move" (or "Move") parameter true on the way.
class MoveOnClick final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<MoveOnClick>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Speed", &MoveOnClick::Speed).Range(0, 5);
    }

    /// The floor's name and its size in world units.
    static constexpr const char* MoveAreaName = "MoveOnClick";
    static constexpr korvel::Vector3 MoveAreaSize{10, 0.01f, 10};

    void Init() override;

    /// World units a second; also scales the turning rate. 1 when not above 0.
    float Speed = 0;

private:
    void OnLateUpdate(float deltaTime) override;
    void OnDestroy() override;
    void onTapped(const korvel::RaycastHit& hit);
    void setMoving(bool moving);

    korvel::Vector3 hitPoint{0};
    bool isMoving = false;
    /// Arrival distance, world units.
    float minDistance = 0.1f;
    float rotateSpeedConvert = 4;
    /// Degrees turned since the tap; a walk gives up at 270.
    float turnedAngle = 0;
    std::vector<korvel::Handle<korvel::Animator>> moveableAnimators;
    korvel::Handle<korvel::GameObject> moveCollider;
};

} // namespace Korvel::Behaviours
