#pragma once

#include "vision/internal/Geometry.h"
#include "vision/internal/TargetModel.h"

#include <opencv2/core.hpp>

#include <vector>

namespace korvel::vision {

/// A grey frame and its halvings, finest first.
struct FramePyramid {
    std::vector<cv::Mat> levels;

    static FramePyramid Build(const cv::Mat& grey, int count);
};

struct Alignment {
    RigidPose pose;
    /// Of the parts of the target in sight, the share that the frame bears out (see Align).
    double agreement = 0;
    /// The share of the model's points that fell inside the frame, facing the camera.
    double visible = 0;
    int points = 0;
    /// The robust spread of the intensity differences at the end (grey levels): lower fits better.
    double residual = 0;
    /// The frame's intensity is about gain * picture's + bias.
    double gain = 1, bias = 0;
    /// Whether the pose is a plausible fit at all (enough points, positive gain, in front).
    bool valid = false;
};

/// The agreement above which a pose is taken as true.
inline constexpr double GoodAgreement = 0.45;

/// Direct alignment: moves the pose so that the picture's intensity points, projected into the
/// frame, land where the frame shows the same intensities (Gauss-Newton on the six pose parameters
/// and a gain and bias for the light, with robust weights against occluders), from the pyramid's
/// `coarsestLevel` down to its finest. It refines a rough pose to a small fraction of a pixel, and
/// its agreement tells a true pose from a false one. With `capSpread` the robust weights follow the
/// picture's contrast rather than the differences seen (stronger against large occluders, weaker
/// against motion blur: for first sight rather than following).
Alignment Align(const TargetModel& model, const FramePyramid& frame, const Intrinsics& intrinsics,
                const RigidPose& start, int coarsestLevel, bool capSpread = false);

/// The pyramid level at which the target, seen at `pose`, spans about `pixels` pixels, within the
/// pyramid's levels.
int LevelForSize(const TargetModel& model, const RigidPose& pose, const Intrinsics& intrinsics, double pixels,
                 int levels);

} // namespace korvel::vision
