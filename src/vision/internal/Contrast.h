#pragma once

#include <opencv2/core.hpp>

namespace korvel::vision {

/// Contrast normalisation: the picture's darkest and brightest percent stretched to black and white,
/// then local contrast evened out (contrast-limited adaptive histogram equalisation over tiles of
/// about 80 pixels). Dim, washed-out and unevenly lit pictures of one print then look alike to the
/// keypoint detector. Only pixels inside `mask` (when given) set the stretch.
cv::Mat NormaliseContrast(const cv::Mat& grey, const cv::Mat& mask = {});

} // namespace korvel::vision
