/*
 * Turns one ray per frame through a fixed screen point into two signals: the pose event repeats on
 * every frame with a hit, the boolean event comes only when the answer flips.
 */
#include "core/playground/PlaygroundPlaneController.h"

#include "engine/scene/GameObject.h"
#include "platform/phone/Screen.h"

namespace Korvel {

void PlaygroundPlaneController::OnCreate() {
    centerScreen = korvel::Vector2(static_cast<float>(korvel::Screen::Width()) * 0.5f,
                                   static_cast<float>(korvel::Screen::Height()) * 0.5f);
    raycastManager = gameObject().GetComponent<korvel::ArRaycastManager>();
}

void PlaygroundPlaneController::OnUpdate(float) {
    bool detected = false;
    if (const korvel::ArRaycastManager* raycaster = raycastManager.Get();
        raycaster && raycaster->Raycast(centerScreen, hits, korvel::ArTrackableType::PlaneWithinPolygon)) {
        detected = true;
        GotNewPlanePose.Raise(hits.front().pose);
    }
    // The pose has already gone out, so on the frame a plane appears the reticle is moved before
    // it is shown.
    if (detected != planeDetected) {
        planeDetected = detected;
        PlaneDetected.Raise(detected);
    }
}

} // namespace Korvel
