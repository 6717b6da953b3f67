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
};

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
    std::vector<Detection> Detect(const FramePyramid& pyramid, const Intrinsics& intrinsics,
                                  const std::vector<const TargetModel*>& skip = {});

    std::size_t Footprint() const { return index.Footprint(); }

private:
    std::vector<std::shared_ptr<const TargetModel>> models;
    FeatureIndex index;
    cv::Ptr<cv::Feature2D> frameDetector;
};

/// Whether a detection's alignment is good enough to report.
bool Acceptable(const Alignment& alignment);

} // namespace korvel::vision
