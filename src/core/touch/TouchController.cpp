/*
 * Supplies the rays and layer masks through which the shared recogniser sees the scene, turns
 * holds into selections and fits the UI's drag threshold to the screen. A hold travels from the
 * recogniser through raycastTouch to ColliderHoldStarted, where each subscribed
 * SelectableContentObject passes the hit object on through ObjectSelected. The threshold code
 * stands apart and runs when its object starts.
 */
#include "core/touch/TouchController.h"

#include "base/Statics.h"
#include "client/Config.h"
#include "contracts/BehaviourUtility.h"
#include "contracts/IView.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Engine.h"
#include "platform/phone/Screen.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Korvel::Touch {
namespace {

using korvel::Vector2;

struct SelectionEvents {
    korvel::Event<korvel::GameObject*> objectSelected;
};

constexpr int LayerBit(int layer) {
    return 1 << layer;
}

/// The hold ignores content parents' move areas and the extended plane; the tap only the plane.
constexpr int HoldLayers = korvel::Physics::DefaultRaycastLayers & ~LayerBit(Config::ExtendedPlaneLayer) &
                           ~LayerBit(Config::ContentParentLayer);
constexpr int TapLayers = korvel::Physics::DefaultRaycastLayers & ~LayerBit(Config::ExtendedPlaneLayer);

} // namespace

// The order matters: Rays takes the hold function first and the tap function second.
TouchController::TouchController()
    : GestureSource({[](Vector2 at) { return raycastTouch(at, true, HoldLayers); },
                     [](Vector2 at) { return raycastTouch(at, false, TapLayers); }}) {}

korvel::RaycastHit TouchController::raycastTouch(Vector2 touchPosition, bool castForHold, int layerMask) {
    korvel::RaycastHit hit;
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!camera) {
        return hit;
    }
    if (!korvel::Physics::Raycast(camera->ScreenPointToRay(touchPosition), hit, RayLength, layerMask)) {
        // A fresh hit is returned so that callers see a miss whatever the cast left in the local
        // one.
        return korvel::RaycastHit{};
    }
    // A tap tells the content view it landed on.
    if (!castForHold) {
        if (IView* view = hit.collider->gameObject().GetComponentInParent<IView>()) {
            view->RaycastHit(touchPosition);
        }
    }
    return hit;
}

// ---- SelectableContentObject ----

korvel::Event<korvel::GameObject*>& SelectableContentObject::ObjectSelected() {
    return korvel::Static<SelectionEvents>().objectSelected;
}

// The hold ray meets only colliders, hence the call that ensures one. The listener does not
// compare the hit with its own object.
void SelectableContentObject::OnCreate() {
    BehaviourUtility::EnsureCollider(&gameObject(), false);
    TouchController::ColliderHoldStarted().Subscribe(this, [](const korvel::RaycastHit& hit) {
        if (ObjectSelected().HasListeners() && hit.collider) {
            ObjectSelected().Raise(&hit.collider->gameObject());
        }
    });
}

// The hold event is static and outlives this component, so the subscription has to be dropped
// here.
void SelectableContentObject::OnDestroy() {
    TouchController::ColliderHoldStarted().Unsubscribe(this);
}

// ---- EventSystemConfig ----

void EventSystemConfig::Describe(korvel::Properties<EventSystemConfig>& properties) {
    properties.Field("BaseThreshold", &EventSystemConfig::BaseThreshold).Range(0, 10);
}

// The product is truncated, then clamped: 0.1 inch at 326 dpi gives 32, at 1200 dpi 120 becomes
// 100, and a density of 0 gives 16.
int EventSystemConfig::ThresholdPixels(float baseThreshold, float dpi) {
    const int pixels = static_cast<int>(baseThreshold * dpi);
    if (pixels <= 16) {
        return 16;
    }
    return pixels >= 100 ? 100 : pixels;
}

void EventSystemConfig::OnStart() {
    if (auto* events = GetComponent<korvel::EventSystem>()) {
        events->PixelDragThreshold = ThresholdPixels(BaseThreshold, korvel::Screen::Dpi());
    }
}

} // namespace Korvel::Touch
