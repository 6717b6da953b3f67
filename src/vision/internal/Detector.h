#pragma once

#include "vision/internal/Aligner.h"
#include "vision/internal/Features.h"
#include "vision/internal/TargetModel.h"

#include <memory>
#include <vector>

namespace korvel::vision {

/// A target found in a frame, its pose refined and checked by the aligner.
struct Detection {
    std::shared_ptr<const TargetModel> model;
    Alignment alignment;
    /// The camera the pose holds for: the one given, or the one estimated for it.
    Intrinsics intrinsics;
};

/// The focal length (pixels) under which `H`, mapping a plane's points (x, y, 1) to a frame whose
/// principal point is (cx, cy), is a view of that plane by a camera with square pixels; nothing
/// when the homography does not tell (a near-frontal view).
std::optional<double> FocalFromHomography(const cv::Matx33d& H, double cx, double cy);

/// Finds image and cylinder targets in a frame without knowing where they were before: keypoints
/// of the frame matched against the pre-warped views of every target in one index, votes of the
/// matches for a view, rotation, scale and position, a geometric fit for the best-voted views and a
/// direct alignment that refines the pose and rejects fits that the frame does not bear out.
/// Not thread-safe: each thread that detects keeps its own.
class Detector {
public:
    void SetModels(std::vector<std::shared_ptr<const TargetModel>> models);
    const std::vector<std::shared_ptr<const TargetModel>>& Models() const { return models; }

    /// Targets found in `frame` (grey, level 0 of `pyramid`), skipping `skip` (models already
    /// followed). At most one detection a model.
    /// With `estimateFocal`, the focal length of `intrinsics` is only a fallback: each planar
    /// target's fit tells its own.
    std::vector<Detection> Detect(const FramePyramid& pyramid, const Intrinsics& intrinsics,
                                  const std::vector<const TargetModel*>& skip = {},
                                  bool estimateFocal = false);

    std::size_t Footprint() const { return index.Footprint(); }

private:
    std::vector<std::shared_ptr<const TargetModel>> models;
    FeatureIndex index;
    cv::Ptr<cv::Feature2D> frameDetector;
};

/// Whether a detection's alignment is good enough to report.
bool Acceptable(const Alignment& alignment);

} // namespace korvel::vision
