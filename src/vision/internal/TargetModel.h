#pragma once

#include "base/Result.h"
#include "vision/internal/Geometry.h"

#include <opencv2/core.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace korvel::vision {

/// A point of the picture where the intensity changes, placed on the target's surface: what the
/// aligner compares with the frame.
struct AlignmentPoint {
    cv::Point3f position;
    float intensity = 0;
};

/// The points picked on one level of the picture's pyramid.
struct AlignmentLevel {
    /// Metres one pixel of this level covers.
    double metresPerPixel = 0;
    std::vector<AlignmentPoint> points;
};

/// Keypoints of the target's picture seen from several directions (the pre-warped views), with
/// where each lies on the picture. Rows of `descriptors` follow the keypoints.
struct ViewFeatures {
    struct Feature {
        /// Picture pixels (the model's surface picture).
        cv::Point2f picture;
        /// Offset from its view's centre, in the view's pixels.
        cv::Point2f fromViewCentre;
        /// Degrees, as the detector measured it in the view.
        float angle = 0;
        /// The detector's patch size in view pixels.
        float size = 0;
        std::uint16_t view = 0;
    };
    std::vector<Feature> features;
    cv::Mat descriptors;
    /// The longest side of each view, in its pixels.
    std::vector<float> viewSizes;
};

/// Everything the tracker derives from one target: immutable once built, shared by the threads.
struct TargetModel {
    std::string dataset;
    std::string name;
    TargetKind kind = TargetKind::Image;
    int instance = -1;
    Surface surface = Surface::Plane(1, 1, 1, 1);
    /// Finest first.
    std::vector<AlignmentLevel> levels;
    /// Target points (internal axes) reported as the corners.
    std::array<cv::Point3d, 4> corners{};
    /// Maps the reported picture's pixels to the surface picture's pixels (see frameFromPicture).
    cv::Matx33d surfaceFromReported = cv::Matx33d::eye();
    ViewFeatures views;

    /// Bytes held, roughly.
    std::size_t Footprint() const;
};

/// The longest side the aligner's finest level keeps, and the one the views are rendered at.
inline constexpr int AlignmentPictureSide = 1024;
inline constexpr int ViewPictureSide = 480;

/// An image target from its grey picture; fails for a tiny or featureless picture.
Result<std::shared_ptr<TargetModel>> BuildImageModel(const std::string& dataset, const std::string& name,
                                                     const cv::Mat& grey, double width);
/// A cylinder target from its label picture.
Result<std::shared_ptr<TargetModel>> BuildCylinderModel(const std::string& dataset, const std::string& name,
                                                        const cv::Mat& grey, double side, double topDiameter,
                                                        double bottomDiameter);
/// One instance of a marker: `picture` is the tag with its white border, `blackFraction` the share
/// of its side the black square takes, `width` the black square's side in metres.
std::shared_ptr<TargetModel> BuildMarkerModel(const std::string& dataset, const std::string& name,
                                              int instance, const cv::Mat& picture, double blackFraction,
                                              double width);

} // namespace korvel::vision
