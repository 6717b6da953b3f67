/*
 * Builds one grey-level lookup table from a histogram, applies it to the whole picture, masked or
 * not, and then equalises the result locally.
 */
#include "vision/internal/Contrast.h"

#include <opencv2/imgproc.hpp>

#include <array>

namespace korvel::vision {
namespace {

constexpr double Tail = 0.01;
constexpr int TileSide = 80;
constexpr double ClipLimit = 2.0;

} // namespace

cv::Mat NormaliseContrast(const cv::Mat& grey, const cv::Mat& mask) {
    std::array<int, 256> histogram{};
    int total = 0;
    for (int y = 0; y < grey.rows; ++y) {
        const uchar* row = grey.ptr<uchar>(y);
        const uchar* inside = mask.empty() ? nullptr : mask.ptr<uchar>(y);
        for (int x = 0; x < grey.cols; ++x) {
            if (inside == nullptr || inside[x] != 0) {
                ++histogram[row[x]];
                ++total;
            }
        }
    }
    int low = 0, high = 255;
    // With 10000 pixels counted, `low` stops at the first level where the running sum reaches 100.
    // If the mask admits no pixel, both loops stop at once and the stretch changes nothing.
    for (int seen = 0; low < 255 && (seen += histogram[low]) < total * Tail; ++low) {
    }
    for (int seen = 0; high > 0 && (seen += histogram[high]) < total * Tail; --high) {
    }
    cv::Mat lut(1, 256, CV_8U);
    // A single grey level leaves low equal to high; scale 1 avoids dividing by zero.
    const double scale = high > low ? 255.0 / (high - low) : 1.0;
    for (int i = 0; i < 256; ++i) {
        lut.at<uchar>(i) = cv::saturate_cast<uchar>((i - low) * scale);
    }
    cv::Mat stretched, result;
    cv::LUT(grey, lut, stretched);
    const cv::Size tiles(std::max(1, grey.cols / TileSide), std::max(1, grey.rows / TileSide));
    cv::createCLAHE(ClipLimit, tiles)->apply(stretched, result);
    return result;
}

} // namespace korvel::vision
