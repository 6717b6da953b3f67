/*
 * Finds targets in a frame by Hough voting followed by geometric fits. Frame keypoints are looked
 * up in an index over the views of the loaded models, and each match votes for a view, rotation,
 * scale and position. The best-filled bins are fitted with a homography or a perspective-n-point
 * solver, and the resulting poses are refined by direct alignment, which has the last word. Models
 * must be set before detection, because the index numbers models by their place in the model list.
 */
#include "vision/internal/Detector.h"

#include "vision/internal/Contrast.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <numbers>

namespace korvel::vision {
namespace {

// Used once, when the frame detector is first created; that detector is then kept for later
// frames.
constexpr int FrameKeypoints = 1400;
/// Hamming distance (of 256 bits) above which two descriptors do not match, and how many nearest
/// neighbours each frame keypoint keeps.
constexpr int MatchDistance = 64;
// With two neighbours, one frame keypoint can support two different features, so later steps must
// make sure it is used only once in a fit.
constexpr int Neighbours = 2;
/// Bin sizes of the vote: rotation in degrees, scale in octaves, position as a share of the view's
/// size at that scale.
constexpr double AngleBin = 30;
// Half an octave: scales 1 and 1.41 are one bin apart.
constexpr double ScaleBin = 0.5;
constexpr double PositionBin = 0.25;
constexpr int MinimumVotes = 5;
// Bounds the costly fits in a frame, however many bins reach the vote threshold.
constexpr int CandidatesPerFrame = 8;
// Applied to the distinct matches of a bin before fitting and again to the inliers of the fit.
constexpr int MinimumInliers = 6;
/// RANSAC tolerance in frame pixels.
constexpr double FitTolerance = 6;

// One frame keypoint paired with one reference feature that resembles it.
struct Match {
    // Index into the frame's keypoints, which is also the descriptor row.
    int frame = 0;
    // Index into the detector's model list; `feature` then counts within that model.
    std::uint32_t model = 0;
    std::uint32_t feature = 0;
};

// One match's support for one bin. The votes are kept beside the counts so that the matches behind
// a winning bin can be gathered again.
struct Vote {
    std::uint64_t bin;
    std::uint32_t match;
};

// Packs a bin into 64 bits: model from bit 40 up, then eight bits each for view, angle, scale, x
// and y. Offsets of 64 and 128 bring small negative bin numbers into the byte. Detect reads the
// model back with a shift by 40, so that field must stay on top.
std::uint64_t BinKey(std::uint32_t model, std::uint32_t view, int angle, int scale, int x, int y) {
    return (static_cast<std::uint64_t>(model) << 40) | (static_cast<std::uint64_t>(view & 0xff) << 32) |
           (static_cast<std::uint64_t>(angle & 0xff) << 24) |
           (static_cast<std::uint64_t>((scale + 64) & 0xff) << 16) |
           (static_cast<std::uint64_t>((x + 128) & 0xff) << 8) | static_cast<std::uint64_t>((y + 128) & 0xff);
}

/// The two bins nearest to `value` (in bin units) and how they are numbered.
std::array<int, 2> NearestBins(double value) {
    // Bin n covers n to n + 1 with its centre at n + 0.5. A value of 1.3 gives floor(0.8) = 0, so
    // bins 0 and 1; 1.7 gives bins 1 and 2. Voting for both keeps matches together that fall on
    // either side of a border.
    const int low = static_cast<int>(std::floor(value - 0.5));
    return {low, low + 1};
}

/// Votes by bin, in an open-addressed table (far faster than a node-based map at these counts).
class VoteCounter {
public:
    // `votes` is an upper bound on the number of Add calls. The table is at least twice that size,
    // so a free slot is left to end each probe, and a power of two, so that a mask can replace the
    // modulo.
    explicit VoteCounter(std::size_t votes) {
        std::size_t size = 1024;
        while (size < votes * 2) {
            size *= 2;
        }
        keys.assign(size, Empty);
        counts.assign(size, 0);
    }
    void Add(std::uint64_t key) {
        const std::size_t mask = keys.size() - 1;
        // Multiplicative hashing followed by linear probing. The shift comes before the mask, so
        // the slot is taken from the better mixed middle bits of the product.
        for (std::size_t i = (key * 0x9E3779B97F4A7C15ULL) >> 20 & mask;; i = (i + 1) & mask) {
            if (keys[i] == key) {
                ++counts[i];
                return;
            }
            if (keys[i] == Empty) {
                keys[i] = key;
                counts[i] = 1;
                return;
            }
        }
    }
    template <class F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != Empty) {
                f(keys[i], counts[i]);
            }
        }
    }

private:
    // Marks a free slot. No real key equals it, because the angle byte holds 0 to 11 and never
    // 0xff.
    static constexpr std::uint64_t Empty = ~0ULL;
    std::vector<std::uint64_t> keys;
    std::vector<int> counts;
};

// Accepts a projected outline only when it is convex and large enough. Successive edges must turn
// the same way, so a folded or self-crossing outline fails; the shoelace sum gives the area. A 20
// by 20 pixel square (400) passes, a 12 by 12 one (144) does not.
bool PlausibleQuad(const std::array<cv::Point2d, 4>& quad) {
    double sign = 0, area = 0;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2d a = quad[(i + 1) % 4] - quad[i], b = quad[(i + 2) % 4] - quad[(i + 1) % 4];
        const double cross = a.x * b.y - a.y * b.x;
        if (sign != 0 && cross * sign <= 0) {
            return false;
        }
        sign = cross;
        area += quad[i].x * quad[(i + 1) % 4].y - quad[(i + 1) % 4].x * quad[i].y;
    }
    return std::abs(area) / 2 > 150;
}

} // namespace

// A geometric fit alone is not enough to pass: the alignment must also have been measured on at
// least 40 points.
bool Acceptable(const Alignment& alignment) {
    return alignment.valid && alignment.agreement >= GoodAgreement && alignment.points >= 40;
}

// Rebuilds the index for the new list. The index keeps pointers into the models' descriptor rows,
// so `models` is stored first and its shared ownership keeps those rows alive. The order of
// `descriptors` must match `models`, since index entries name a model by position.
void Detector::SetModels(std::vector<std::shared_ptr<const TargetModel>> newModels) {
    models = std::move(newModels);
    std::vector<const cv::Mat*> descriptors;
    for (const auto& model : models) {
        descriptors.push_back(&model->views.descriptors);
    }
    index.Build(descriptors);
}

// Moves the principal point to the origin, then solves for 1 / f^2. For f = 800 and a plane turned
// 45 degrees about the vertical axis, a2 = 0.5 and b2 = -320000, giving 1 / 640000 and so 800
// again. A frontal view has no perspective terms, so a1 and a2 vanish and nothing is returned.
std::optional<double> FocalFromHomography(const cv::Matx33d& H, double cx, double cy) {
    const cv::Matx33d centred = cv::Matx33d(1, 0, -cx, 0, 1, -cy, 0, 0, 1) * H;
    const cv::Vec3d h1(centred(0, 0), centred(1, 0), centred(2, 0)),
        h2(centred(0, 1), centred(1, 1), centred(2, 1));
    // The columns of K^-1 H are orthogonal and of equal length: two equations a + b / f^2 = 0.
    const double a1 = h1[2] * h2[2], b1 = h1[0] * h2[0] + h1[1] * h2[1];
    const double a2 = h1[2] * h1[2] - h2[2] * h2[2],
                 b2 = h1[0] * h1[0] + h1[1] * h1[1] - h2[0] * h2[0] - h2[1] * h2[1];
    const double scale = b1 * b1 + b2 * b2;
    if (scale <= 0) {
        return std::nullopt;
    }
    // Least-squares answer to the two equations together. The negated comparison below also turns
    // away NaN.
    const double inverseSquare = -(a1 * b1 + a2 * b2) / scale;
    if (!(inverseSquare > 0)) {
        return std::nullopt;
    }
    return 1 / std::sqrt(inverseSquare);
}

// Runs the whole search on one frame: match, vote, then fit the strongest bins in order. A
// candidate that fails any check is dropped and the next bin is tried.
std::vector<Detection> Detector::Detect(const FramePyramid& pyramid, const Intrinsics& given,
                                        const std::vector<const TargetModel*>& skip, bool estimateFocal) {
    std::vector<Detection> detections;
    if (models.empty() || index.Size() == 0 || pyramid.levels.empty()) {
        return detections;
    }
    if (!frameDetector) {
        frameDetector = FrameDetector(FrameKeypoints);
    }
    const cv::Mat& grey = pyramid.levels[0];
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    // Keypoints come from the contrast-normalised picture, while the alignment further down works
    // on the pyramid as given.
    const cv::Mat normalised = NormaliseContrast(grey);
    frameDetector->detectAndCompute(normalised, cv::noArray(), keypoints, descriptors);
    std::vector<bool> skipped(models.size(), false);
    for (std::size_t m = 0; m < models.size(); ++m) {
        // Models are compared by address, so `skip` must hold pointers to the very objects in
        // `models`. Skipped models stay in the index; only their matches are discarded.
        skipped[m] = std::find(skip.begin(), skip.end(), models[m].get()) != skip.end();
    }
    std::vector<Match> matches;
    std::vector<FeatureIndex::Match> nearest;
    for (int i = 0; i < descriptors.rows; ++i) {
        index.Query(descriptors.ptr(i), MatchDistance, Neighbours, nearest);
        for (const FeatureIndex::Match& found : nearest) {
            const FeatureIndex::Entry& entry = index.At(found.entry);
            if (!skipped[entry.model]) {
                matches.push_back({i, entry.model, entry.feature});
            }
        }
    }
    // Each match votes for the view it came from, the rotation and scale it implies, and where the
    // view's centre would land in the frame: in the two nearest bins of each.
    std::vector<Vote> votes;
    // Two bins in each of four dimensions (rotation, scale, x, y) make 16 votes a match.
    votes.reserve(matches.size() * 16);
    VoteCounter counts(matches.size() * 16);
    for (std::uint32_t k = 0; k < matches.size(); ++k) {
        const Match& match = matches[k];
        const cv::KeyPoint& keypoint = keypoints[match.frame];
        const ViewFeatures& views = models[match.model]->views;
        const ViewFeatures::Feature& feature = views.features[match.feature];
        double turn = keypoint.angle - feature.angle;
        // Brings the turn into 0 to 360 degrees: -30 becomes -30 + 360 = 330.
        turn -= 360 * std::floor(turn / 360);
        const double scale = keypoint.size / feature.size;
        const double radians = turn * std::numbers::pi / 180;
        const double c = std::cos(radians), s = std::sin(radians);
        // Where the feature sits relative to the view's centre, turned and scaled into the frame.
        // With (10, 0), a 90 degree turn and scale 2 it is (0, 20), so the centre lies 20 pixels
        // above the keypoint.
        const cv::Point2d offset(scale * (c * feature.fromViewCentre.x - s * feature.fromViewCentre.y),
                                 scale * (s * feature.fromViewCentre.x + c * feature.fromViewCentre.y));
        const cv::Point2d centre = cv::Point2d(keypoint.pt) - offset;
        for (int angleBin : NearestBins(turn / AngleBin)) {
            // Rotation is circular with 360 / 30 = 12 bins. A turn of 10 degrees gives bins -1 and
            // 0, and -1 becomes 11. The 12 must change together with AngleBin.
            const int wrappedAngle = (angleBin + 12) % 12;
            for (int scaleBin : NearestBins(std::log2(scale) / ScaleBin)) {
                // The position grid uses the scale at the bin's centre, not the match's own scale.
                // Otherwise votes sharing a scale bin would measure x and y on different grids,
                // and equal bin numbers would mean different places. For scale bin 0 and a view
                // size of 200, a cell is 0.25 * 1.19 * 200, about 59 pixels.
                const double binScale = std::exp2((scaleBin + 0.5) * ScaleBin);
                const double size = std::max(16.0, PositionBin * binScale * views.viewSizes[feature.view]);
                for (int xBin : NearestBins(centre.x / size)) {
                    for (int yBin : NearestBins(centre.y / size)) {
                        const std::uint64_t key =
                            BinKey(match.model, feature.view, wrappedAngle, scaleBin, xBin, yBin);
                        votes.push_back({key, k});
                        counts.Add(key);
                    }
                }
            }
        }
    }
    std::vector<std::pair<int, std::uint64_t>> bins;
    counts.ForEach([&](std::uint64_t key, int count) {
        if (count >= MinimumVotes) {
            bins.push_back({count, key});
        }
    });
    // Most votes first; equal counts are ordered by key, so the result does not depend on the
    // layout of the table.
    std::sort(bins.begin(), bins.end(), std::greater<>());
    std::vector<bool> found(models.size(), false);
    std::vector<int> attempts(models.size(), 0);
    int tried = 0;
    for (const auto& [count, key] : bins) {
        const auto modelIndex = static_cast<std::uint32_t>(key >> 40);
        // Neighbouring bins share many votes, so a strong target tends to fill several of the top
        // places. Two attempts a model leave tries for the others, and `found` prevents a second
        // detection.
        if (found[modelIndex] || tried >= CandidatesPerFrame || attempts[modelIndex] >= 2) {
            continue;
        }
        ++tried;
        ++attempts[modelIndex];
        const TargetModel& model = *models[modelIndex];
        std::vector<cv::Point2f> picture, frame;
        // Lets each frame keypoint into the fit once. Votes follow the order of the matches,
        // nearest neighbour first, so the closer of two competing features is kept.
        std::vector<bool> taken(keypoints.size(), false);
        for (const Vote& vote : votes) {
            if (vote.bin != key) {
                continue;
            }
            const Match& match = matches[vote.match];
            if (taken[match.frame]) {
                continue;
            }
            taken[match.frame] = true;
            picture.push_back(model.views.features[match.feature].picture);
            frame.push_back(keypoints[match.frame].pt);
        }
        if (static_cast<int>(picture.size()) < MinimumInliers) {
            continue;
        }
        // A fresh copy for each candidate, so a focal length estimated for one target does not
        // reach the next.
        Intrinsics intrinsics = given;
        std::vector<cv::Point3f> objects;
        for (const cv::Point2f& p : picture) {
            objects.push_back(cv::Point3f(model.surface.PointAt(p.x, p.y)));
        }
        // Starting poses: a flat print seen from afar fits two mirror-image tilts about equally.
        std::vector<RigidPose> starts;
        if (model.surface.IsPlane()) {
            std::vector<uchar> inliers;
            const cv::Mat H =
                cv::findHomography(picture, frame, cv::RANSAC, FitTolerance, inliers, 500, 0.995);
            if (H.empty() || cv::countNonZero(inliers) < MinimumInliers) {
                continue;
            }
            // Every match of this target that agrees with the fit, from any view, refines it.
            const cv::Matx33d fit(H);
            std::vector<cv::Point2f> morePicture, moreFrame;
            // Starts the bookkeeping over, because the search now covers all the model's matches
            // and not just those in the bin.
            std::fill(taken.begin(), taken.end(), false);
            for (const Match& match : matches) {
                if (match.model != modelIndex || taken[match.frame]) {
                    continue;
                }
                const cv::Point2f p = model.views.features[match.feature].picture;
                const cv::Vec3d q = fit * cv::Vec3d(p.x, p.y, 1);
                // OpenCV scales the homography so that its last entry is 1, which makes this value
                // 1 at the picture's origin. Zero or less means a point on or past the horizon,
                // which cannot be seen.
                if (q[2] <= 0) {
                    continue;
                }
                const cv::Point2d projected(q[0] / q[2], q[1] / q[2]);
                if (cv::norm(projected - cv::Point2d(keypoints[match.frame].pt)) < FitTolerance) {
                    taken[match.frame] = true;
                    morePicture.push_back(p);
                    moreFrame.push_back(keypoints[match.frame].pt);
                }
            }
            std::array<cv::Point2d, 4> quad;
            for (int i = 0; i < 4; ++i) {
                const cv::Point3d corner = model.corners[i];
                const cv::Vec3d planeCorner(corner.x, corner.y, 1);
                // Corners are given on the target's plane while the fit starts from picture
                // pixels, hence the inverse.
                const cv::Vec3d q = fit * (model.surface.PlaneFromPicture().inv() * planeCorner);
                quad[i] = {q[0] / q[2], q[1] / q[2]};
            }
            if (!PlausibleQuad(quad)) {
                continue;
            }
            if (estimateFocal) {
                // The focal equations assume equal units along both plane axes, so the fit is
                // re-expressed from picture pixels to plane coordinates first.
                const cv::Matx33d planeFit = fit * model.surface.PlaneFromPicture().inv();
                const std::optional<double> focal = FocalFromHomography(planeFit, given.cx, given.cy);
                const double side = std::max(grey.cols, grey.rows);
                // Keeps only believable lens angles: for a 1280 pixel wide frame, focal lengths
                // between 384 and 7680. Otherwise the given intrinsics stand.
                if (focal && *focal > 0.3 * side && *focal < 6 * side) {
                    intrinsics.fx = intrinsics.fy = *focal;
                }
            }
            // Rebuilt from the widened set so that each object point pairs with the same index in
            // `moreFrame`.
            objects.clear();
            for (const cv::Point2f& p : morePicture) {
                objects.push_back(cv::Point3f(model.surface.PointAt(p.x, p.y)));
            }
            std::vector<cv::Mat> rvecs, tvecs;
            // IPPE solves for coplanar points, needs at least four, and can return two poses; both
            // are kept as starts.
            if (objects.size() < 4 ||
                cv::solvePnPGeneric(objects, moreFrame, intrinsics.Matrix(), cv::noArray(), rvecs, tvecs,
                                    false, cv::SOLVEPNP_IPPE) == 0) {
                continue;
            }
            for (std::size_t k = 0; k < rvecs.size(); ++k) {
                starts.push_back({RotationFromVector(cv::Vec3d(rvecs[k])), cv::Vec3d(tvecs[k])});
            }
        } else {
            // A curved target has no homography, so its pose comes from the bin's matches directly
            // and gives a single start.
            cv::Vec3d rvec, tvec;
            std::vector<int> inliers;
            if (!cv::solvePnPRansac(objects, frame, intrinsics.Matrix(), cv::noArray(), rvec, tvec, false,
                                    300, static_cast<float>(FitTolerance), 0.995, inliers,
                                    cv::SOLVEPNP_EPNP) ||
                static_cast<int>(inliers.size()) < MinimumInliers) {
                continue;
            }
            starts.push_back({RotationFromVector(rvec), tvec});
        }
        std::optional<Alignment> best;
        for (const RigidPose& start : starts) {
            // A pose that puts the target's origin behind the camera.
            if (start.translation[2] <= 0) {
                continue;
            }
            // From a level where the fit's few pixels of error are within reach, the target still
            // some tens of pixels across.
            const int coarsest = std::clamp(
                LevelForSize(model, start, intrinsics, 60, static_cast<int>(pyramid.levels.size())), 1, 2);
            const Alignment alignment = Align(model, pyramid, intrinsics, start, coarsest, true);
            // An agreement more than 0.05 higher wins outright; within 0.05 the smaller residual
            // decides. Against a best of 0.80 with residual 3.0, a candidate of 0.78 with 2.5
            // wins, and so does 0.88 with any residual.
            if (Acceptable(alignment) &&
                (!best || alignment.agreement > best->agreement + 0.05 ||
                 (alignment.agreement > best->agreement - 0.05 && alignment.residual < best->residual))) {
                best = alignment;
            }
        }
        if (best) {
            const Alignment& alignment = *best;
            found[modelIndex] = true;
            detections.push_back({models[modelIndex], alignment, intrinsics});
        }
    }
    return detections;
}

} // namespace korvel::vision
