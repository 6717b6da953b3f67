/*
 * Polls the motion sensors each frame and raises the event only when the reading differs from the
 * last one kept, so a device held still raises nothing.
 */
#include "widgets/ScreenOrientationHandler.h"

namespace Korvel {

void ScreenOrientationHandler::OnStart() {
    oldScreenOrientation = korvel::Screen::Orientation();
}

void ScreenOrientationHandler::OnUpdate(float /*deltaTime*/) {
    const korvel::DeviceOrientation now = korvel::MotionSensors::Orientation();
    if (now != oldDeviceOrientation) {
        oldDeviceOrientation = now;
        DeviceOrientationChanged.Raise(now);
    }
}

} // namespace Korvel
