#pragma once

#include "vision/Types.h"
#include "vision/internal/Geometry.h"
#include "vision/internal/TargetModel.h"

namespace korvel::vision {

/// An internal pose in the engine's axes (see Types.h), and back.
Pose ToEnginePose(const RigidPose& pose);
RigidPose FromEnginePose(const Pose& pose);

/// Fills the pose, corners and picture mapping of `result` from `pose` of `model`.
void Describe(const TargetModel& model, const RigidPose& pose, const Intrinsics& intrinsics,
              TargetResult& result);

} // namespace korvel::vision
