#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <memory>
#include <vector>

namespace korvel::vision {

/// A coded square found in a frame.
struct MarkerSighting {
    int id = 0;
    /// The black square's corners in frame pixels: top-left, top-right, bottom-right, bottom-left
    /// of the tag as printed.
    std::array<cv::Point2d, 4> corners;
};

/// Finds tag36h11 markers. Not thread-safe: each thread keeps its own.
class MarkerFinder {
public:
    MarkerFinder();
    ~MarkerFinder();
    MarkerFinder(const MarkerFinder&) = delete;
    MarkerFinder& operator=(const MarkerFinder&) = delete;

    std::vector<MarkerSighting> Find(const cv::Mat& grey);

    /// The tag drawn with its white border, `cell` pixels a bit; `blackFraction` is the share of
    /// the side its black square takes.
    static cv::Mat Picture(int id, int cell, double* blackFraction);

private:
    struct Native;
    std::unique_ptr<Native> native;
};

} // namespace korvel::vision
