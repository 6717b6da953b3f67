#pragma once

#include "base/Event.h"
#include "engine/ar/ArTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <string>
#include <vector>

namespace korvel {

class Dataset;

/// A status change of one target: what it was and what it is now.
struct StatusChange {
    TrackingStatus previous = TrackingStatus::NoPose;
    TrackingStatus current = TrackingStatus::NoPose;
};

/// A printed target of an active dataset, on its own scene object. The session poses the object
/// (see ArSession for the world placement rule) and reports status changes. The print lies in the
/// object's XZ plane: +X to its right, +Z to its top edge, +Y out of the print. Sizes are metres;
/// the object is not scaled by the session.
class TrackableTarget : public Component {
public:
    static void Describe(Properties<TrackableTarget>& properties);

    /// The dataset (its description's name without extension) and the target's name in it.
    std::string DatasetName;
    std::string TargetName;

    TrackingStatus Status() const { return status; }
    /// Raised on the main thread, at the start of a frame, when the status changes.
    Event<const StatusChange&> StatusChanged;

    /// Whether the target belongs to `dataset`.
    bool BelongsTo(const Dataset& dataset) const;

    /// For the session.
    void SetStatus(TrackingStatus next);
    /// The camera's view of the target as last seen (camera frame from target frame).
    ArPose cameraFromTarget;
    /// When it was last found, for choosing which target holds the world still.
    std::uint64_t foundAt = 0;

private:
    TrackingStatus status = TrackingStatus::NoPose;
};

/// A flat printed picture.
class ImageTarget final : public TrackableTarget {
public:
    static void Describe(Properties<ImageTarget>& properties);
    /// Width and height of the print, metres.
    Vector2 Size{0};
};

/// A picture wrapped round a cylinder or a cone's side. Its axes: origin on the axis half-way up,
/// +Z along the axis to the top, +Y out of the middle of the label.
class CylinderTarget final : public TrackableTarget {
public:
    static void Describe(Properties<CylinderTarget>& properties);
    /// The label's height along the side, and the two end diameters, metres.
    float SideLength = 0;
    float TopDiameter = 0;
    float BottomDiameter = 0;
};

/// A coded marker: one design whose prints carry different instance numbers. Posed by the first
/// instance in sight.
class MarkerTarget final : public TrackableTarget {
public:
    static void Describe(Properties<MarkerTarget>& properties);

    /// One print of the marker in sight now.
    struct Instance {
        int id = 0;
        /// The black square's side, both ways, metres.
        Vector2 size{0};
        ArPose cameraFromMarker;
    };
    /// The side of the black square, metres.
    float Width = 0;
    const std::vector<Instance>& ActiveInstances() const { return instances; }
    void SetActiveInstances(std::vector<Instance> now) { instances = std::move(now); }

private:
    std::vector<Instance> instances;
};

} // namespace korvel
