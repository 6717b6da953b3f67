#pragma once

#include <opencv2/core.hpp>

namespace korvel::vision {

/// Local contrast normalisation: each pixel's difference from its neighbourhood's mean, divided by
/// the neighbourhood's spread, as 8-bit grey around 128. Dim, washed-out and evenly lit pictures of
/// one print then look alike to the feature detector. Pixels outside `mask` (when given) take no part
/// and come out as 128.
cv::Mat NormaliseContrast(const cv::Mat& grey, const cv::Mat& mask = {});

} // namespace korvel::vision
