#pragma once

#include "base/Event.h"
#include "engine/ar/ArTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "platform/phone/ArService.h"

#include <cstdint>
#include <map>
#include <vector>

namespace korvel {

/// A plane the AR service found, on its own object posed in the service's world: the surface in
/// the object's XZ plane, +Y its normal.
class ArPlane final : public Component {
public:
    static void Describe(Properties<ArPlane>& properties);

    std::uint64_t TrackableId = 0;
    PlaneAlignment Alignment = PlaneAlignment::HorizontalUp;
    /// The outline in the object's XZ plane, metres.
    std::vector<Vector2> Boundary;

    /// Whether a world point, dropped onto the plane, falls inside its outline.
    bool Contains(Vector3 worldPoint) const;
};

struct ArPlanesChanged {
    std::vector<ArPlane*> added;
    std::vector<ArPlane*> updated;
    std::vector<ArPlane*> removed;
};

/// Makes one object for each plane the AR service has found, a copy of PlanePrefab (or a bare
/// object), with an ArPlane and, when the copy has a MeshFilter, a mesh of the plane's outline.
class ArPlaneManager final : public Component {
public:
    static void Describe(Properties<ArPlaneManager>& properties);

    Handle<GameObject> PlanePrefab;
    /// Raised when planes were found, changed or dropped.
    Event<const ArPlanesChanged&> PlanesChanged;

    /// The planes known now, in the order they were found.
    std::vector<ArPlane*> Planes() const;

private:
    void OnUpdate(float deltaTime) override;
    void OnDisable() override;

    std::vector<Handle<ArPlane>> planes;
    /// Each plane as the service last reported it.
    std::map<std::uint64_t, DetectedPlane> reported;
};

} // namespace korvel
