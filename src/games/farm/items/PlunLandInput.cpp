/*
 * Casts the farm's touch rays from the main camera and gives the recogniser that one function
 * twice.
 */
#include "games/farm/items/PlunLandInput.h"

#include "engine/render/components/Camera.h"

namespace Korvel::Farm {
namespace {

/// Metres the farm's touch ray reaches.
constexpr float RayLength = 1000;

korvel::RaycastHit Cast(korvel::Vector2 point) {
    korvel::RaycastHit hit;
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!camera || !korvel::Physics::Raycast(camera->ScreenPointToRay(point), hit, RayLength)) {
        // A fresh hit, so nothing a failed cast wrote gets out.
        return korvel::RaycastHit{};
    }
    return hit;
}

} // namespace

PlunLandInput::PlunLandInput() : GestureSource({Cast, Cast}) {}

} // namespace Korvel::Farm
