#include "games/farm/items/PlunLandInput.h"

#include "base/Statics.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/render/components/Camera.h"
#include "platform/phone/Input.h"

namespace Korvel::Farm {
namespace {

using korvel::Vector2;

/// Metres the farm's touch ray reaches.
constexpr float RayLength = 1000;

struct FarmGestures {
    Touch::GestureEvents events;
};

Touch::GestureEvents& Events() {
    return korvel::Static<FarmGestures>().events;
}

korvel::RaycastHit Cast(Vector2 point) {
    korvel::RaycastHit hit;
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!camera || !korvel::Physics::Raycast(camera->ScreenPointToRay(point), hit, RayLength)) {
        return korvel::RaycastHit{};
    }
    return hit;
}

} // namespace

PlunLandInput::PlunLandInput() : recogniser(Events(), {Cast, Cast}) {}

korvel::Event<Vector2, const korvel::RaycastHit&>& PlunLandInput::Tapped() {
    return Events().tapped;
}
korvel::Event<const korvel::RaycastHit&>& PlunLandInput::ColliderHoldStarted() {
    return Events().colliderHoldStarted;
}
korvel::Event<>& PlunLandInput::TouchEnded() {
    return Events().touchEnded;
}
korvel::Event<float>& PlunLandInput::Pinched() {
    return Events().pinched;
}
korvel::Event<float>& PlunLandInput::Twisted() {
    return Events().twisted;
}
korvel::Event<Vector2, Vector2>& PlunLandInput::DoubleDragged() {
    return Events().doubleDragged;
}
korvel::Event<Vector2>& PlunLandInput::SwipeMoved() {
    return Events().swipeMoved;
}
korvel::Event<Vector2>& PlunLandInput::SwipeMovedToPoint() {
    return Events().swipeMovedToPoint;
}

bool PlunLandInput::IsPointOverUIObject(Vector2 point) {
    return korvel::IsPointerOverUi(point);
}

void PlunLandInput::OnUpdate(float) {
    recogniser.Check(korvel::Input::Touches());
}

} // namespace Korvel::Farm
