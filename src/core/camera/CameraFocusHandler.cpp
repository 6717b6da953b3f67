/*
 * Sets the camera's focus mode as tracking starts, the app resumes or the user taps. The answer to
 * the request for continuous autofocus is kept in continuousSupported and decides which of the
 * later events matter.
 */
#include "core/camera/CameraFocusHandler.h"

#include "core/touch/TouchController.h"
#include "engine/ar/ArSession.h"
#include "engine/scene/Engine.h"
#include "platform/phone/CameraDevice.h"

namespace Korvel {

void CameraFocusHandler::OnCreate() {
    if (korvel::ArSession* session = korvel::ArSession::Current()) {
        session->Started.Subscribe(this, [this] { setFocusModeToContinuousAuto(); });
    }
    korvel::Engine::Current().ApplicationPaused.Subscribe(this, [this](bool paused) {
        // The flag starts false and turns false on a refusal, so resuming asks again only where
        // continuous focus was last accepted.
        if (!paused && continuousSupported) {
            setFocusModeToContinuousAuto();
        }
    });
}

void CameraFocusHandler::setFocusModeToContinuousAuto() {
    continuousSupported = korvel::CameraDevice::SetFocusMode(korvel::FocusMode::ContinuousAuto);
    if (!continuousSupported) {
        // Each refusal adds a listener, as each asks the camera once more.
        Touch::TouchController::Tapped().Subscribe(this,
                                                   [this](korvel::Vector2, const korvel::RaycastHit& hit) {
                                                       // A tap that hits no collider is ignored, so tapping
                                                       // empty space doesn't refocus.
                                                       if (hit.collider) {
                                                           setFocusModeToTriggerAuto();
                                                       }
                                                   });
    }
}

void CameraFocusHandler::setFocusModeToTriggerAuto() {
    korvel::CameraDevice::SetFocusMode(korvel::FocusMode::TriggerAuto);
}

} // namespace Korvel
