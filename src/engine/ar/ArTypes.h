#pragma once

#include "base/Maths.h"
#include "engine/scene/Enum.h"

namespace korvel {

class TypeRegistry;

/// A target's tracking status, numbered as the app reads it.
KORVEL_ENUM(TrackingStatus, NoPose = 0, Limited = 1, Detected = 2, Tracked = 3, ExtendedTracked = 4)

/// A position and a rotation in the engine's axes.
struct ArPose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};

    /// This pose after `local`: a point p of local's frame lands at position + rotation * (local * p).
    ArPose Then(const ArPose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    ArPose Inverse() const {
        const Quaternion inverse = glm::inverse(rotation);
        return {inverse * -position, inverse};
    }
};

/// Registers the AR components: the camera and its background, targets, cloud recognition and the
/// plane framework's managers.
void RegisterArTypes(TypeRegistry& types);

} // namespace korvel
