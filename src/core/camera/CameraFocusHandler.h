#pragma once

#include "engine/scene/Component.h"

namespace Korvel {

/// Keeps the AR camera in continuous autofocus once tracking has started, and again after every
/// return from pause; where the camera refuses it, a tap on content runs the autofocus once.
class CameraFocusHandler final : public korvel::Component {
public:
    bool ContinuousSupported() const { return continuousSupported; }

protected:
    void OnCreate() override;

private:
    void setFocusModeToContinuousAuto();
    void setFocusModeToTriggerAuto();

    bool continuousSupported = false;
};

} // namespace Korvel
