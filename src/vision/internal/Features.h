#pragma once

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace korvel::vision {

/// The keypoint detector for pre-warped views of a target: `count` keypoints over a deep pyramid,
/// so that far-away prints still meet a view of their size.
cv::Ptr<cv::Feature2D> ReferenceDetector(int count);
/// The keypoint detector for camera frames.
cv::Ptr<cv::Feature2D> FrameDetector(int count);

/// Nearest binary descriptors by locality-sensitive hashing: each of several tables files a
/// descriptor under a few of its bits, so a query compares itself only with descriptors that agree
/// on those bits in some table. Fast with many targets, at some loss of recall that the many views
/// make up for.
class FeatureIndex {
public:
    struct Entry {
        /// Which model (by the caller's numbering) and which of its features.
        std::uint32_t model = 0;
        std::uint32_t feature = 0;
    };
    struct Match {
        std::uint32_t entry = 0;
        int distance = 0;
    };

    /// `descriptors` of each model are 32-byte rows; they stay the caller's and must outlive the
    /// index (they are read, not copied).
    void Build(const std::vector<const cv::Mat*>& descriptors);
    Entry At(std::uint32_t entry) const;
    std::size_t Size() const { return firstEntries.empty() ? 0 : firstEntries.back(); }
    /// Up to `count` nearest entries within `maximumDistance` bits of `descriptor` (32 bytes).
    void Query(const std::uint8_t* descriptor, int maximumDistance, int count, std::vector<Match>& out) const;
    std::size_t Footprint() const;

private:
    using Bits = std::array<std::uint64_t, 4>;
    std::uint32_t Key(const Bits& bits, int table) const;
    const std::uint8_t* Row(std::uint32_t entry) const;

    /// Entries are numbered model after model: where each model's start, and its rows.
    std::vector<std::uint32_t> firstEntries;
    std::vector<const std::uint8_t*> rows;
    /// Per table: the bit positions its key takes, bucket starts, and entries by bucket.
    std::vector<std::vector<int>> keyBits;
    std::vector<std::vector<std::uint32_t>> starts;
    /// Each bucket entry carries 32 more bits of its descriptor, so that most candidates are
    /// dismissed without reading the descriptor itself (a cache miss).
    struct Slot {
        std::uint32_t entry;
        std::uint32_t fingerprint;
    };
    std::vector<std::vector<Slot>> buckets;
};

} // namespace korvel::vision
