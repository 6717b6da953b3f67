#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "platform/phone/MotionSensors.h"
#include "platform/phone/Screen.h"

namespace Korvel {

/// Reports each change of the device's orientation (face-up and face-down included). Start-up puts
/// one on the root object for the whole run; rotating buttons and the full-screen view listen.
class ScreenOrientationHandler final : public korvel::Component {
public:
    /// Raised with the new orientation; the first frame with a known orientation reports it once.
    korvel::Event<korvel::DeviceOrientation> DeviceOrientationChanged;

    korvel::ScreenOrientation ScreenOrientationAtStart() const { return oldScreenOrientation; }

protected:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

private:
    korvel::ScreenOrientation oldScreenOrientation = korvel::ScreenOrientation::Unknown;
    korvel::DeviceOrientation oldDeviceOrientation = korvel::DeviceOrientation::Unknown;
};

} // namespace Korvel
