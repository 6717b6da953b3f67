#include "vision/internal/Contrast.h"

#include <opencv2/imgproc.hpp>

namespace korvel::vision {
namespace {

/// The neighbourhood's size in pixels, and the spread below which noise is not amplified further.
constexpr int Window = 31;
constexpr float SpreadFloor = 6;
constexpr float OutputSpread = 40;

} // namespace

cv::Mat NormaliseContrast(const cv::Mat& grey, const cv::Mat& mask) {
    cv::Mat value, weight;
    grey.convertTo(value, CV_32F);
    if (!mask.empty()) {
        mask.convertTo(weight, CV_32F, 1.0 / 255);
        value = value.mul(weight);
    }
    cv::Mat mean, meanSquare, count;
    cv::boxFilter(value, mean, CV_32F, cv::Size(Window, Window), cv::Point(-1, -1), true, cv::BORDER_REFLECT);
    cv::boxFilter(value.mul(value), meanSquare, CV_32F, cv::Size(Window, Window), cv::Point(-1, -1), true,
                  cv::BORDER_REFLECT);
    if (!mask.empty()) {
        cv::boxFilter(weight, count, CV_32F, cv::Size(Window, Window), cv::Point(-1, -1), true, cv::BORDER_REFLECT);
        count = cv::max(count, 1e-3f);
        mean /= count;
        meanSquare /= count;
    }
    cv::Mat spread;
    cv::sqrt(cv::max(meanSquare - mean.mul(mean), 0.0f), spread);
    cv::Mat normalised = (value - mean) / (spread + SpreadFloor) * OutputSpread + 128.0f;
    if (!mask.empty()) {
        normalised = normalised.mul(weight) + (1.0f - weight) * 128.0f;
    }
    cv::Mat result;
    normalised.convertTo(result, CV_8U);
    return result;
}

} // namespace korvel::vision
