#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "engine/ar/ArTypes.h"
#include "engine/ar/planes/ArRaycastManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Korvel {

/// Every frame, casts a ray from the screen centre into the detected planes (within their
/// outlines): reports the nearest hit's pose and whether any plane is under the centre.
/// Needs an ArRaycastManager on its object.
class PlaygroundPlaneController final : public korvel::Component {
public:
    /// Raised when the answer changes; false at start.
    korvel::Event<bool> PlaneDetected;
    /// Once a frame with a hit.
    korvel::Event<const korvel::ArPose&> GotNewPlanePose;

    bool IsPlaneDetected() const { return planeDetected; }

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    korvel::Handle<korvel::ArRaycastManager> raycastManager;
    std::vector<korvel::ArRaycastHit> hits;
    bool planeDetected = false;
    /// Pixels from the bottom-left, taken when created.
    korvel::Vector2 centerScreen{0};
};

} // namespace Korvel
