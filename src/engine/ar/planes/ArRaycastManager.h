#pragma once

#include "engine/ar/ArTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

#include <cstdint>
#include <vector>

namespace korvel {

class ArPlane;

/// What a ray cast may hit: planes within their outlines, or their infinite extension.
KORVEL_ENUM(ArTrackableType, PlaneWithinPolygon = 1, PlaneWithinInfinity = 2)

struct ArRaycastHit {
    /// Where the ray meets the plane, turned as the plane (+Y its normal).
    ArPose pose;
    /// From the ray's origin, metres.
    float distance = 0;
    std::uint64_t trackableId = 0;
    ArPlane* plane = nullptr;
};

/// Casts rays from screen points into the planes that the ArPlaneManager keeps.
class ArRaycastManager final : public Component {
public:
    static void Describe(Properties<ArRaycastManager>& properties);

    /// Fills `hits` nearest first from a screen point (pixels from the bottom-left) through the AR
    /// camera (else the main camera); true when anything was hit.
    bool Raycast(Vector2 screenPoint, std::vector<ArRaycastHit>& hits,
                 ArTrackableType types = ArTrackableType::PlaneWithinPolygon) const;
};

} // namespace korvel
