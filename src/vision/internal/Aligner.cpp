/*
 * Fits a target's pose to a camera frame by comparing grey levels directly, without keypoints.
 * Align works from a coarse pyramid level to the finest, calling AlignAtLevel on each; pose, gain
 * and bias are refined in place, so a level starts where the previous one ended. ModelLevelFor
 * picks the model points that suit the current depth. Agreement then judges the finished pose by a
 * separate measure, correlation per grid cell, from which Align fills in its verdict.
 * FramePyramid::Build has to supply the halvings first, and LevelForSize can choose the level to
 * start from.
 */
#include "vision/internal/Aligner.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace korvel::vision {
namespace {

/// Bilinear intensity at (x, y); the caller keeps (x, y) at least one pixel inside.
inline float Sample(const cv::Mat& image, float x, float y) {
    // The cast truncates, which equals rounding down only for coordinates that are not negative.
    // The right and lower neighbours are read unchecked, so column x0 + 1 and row y0 + 1 must
    // exist. At x = 10.25, column 10 weighs 0.75 and column 11 weighs 0.25.
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const float fx = x - x0, fy = y - y0;
    const uchar* row = image.ptr<uchar>(y0) + x0;
    const uchar* next = row + image.step[0];
    const float top = row[0] + fx * (row[1] - row[0]);
    const float bottom = next[0] + fx * (next[1] - next[0]);
    return top + fy * (bottom - top);
}

/// The model level whose pixels are closest to (and not much coarser than) `metresPerPixel`.
const AlignmentLevel& ModelLevelFor(const TargetModel& model, double metresPerPixel) {
    // Level 0 is the fallback and is not tested itself, so the model needs at least one level. The
    // last level that passes wins, which is the coarsest one if levels grow coarser with their
    // index. For 0.001 metres per pixel, levels up to 0.0015 pass, provided they hold 40 points.
    std::size_t best = 0;
    for (std::size_t k = 1; k < model.levels.size(); ++k) {
        if (model.levels[k].metresPerPixel <= metresPerPixel * 1.5 && model.levels[k].points.size() >= 40) {
            best = k;
        }
    }
    return model.levels[best];
}

// One visible point's equation: the frame's intensity minus the lit picture's, with its
// derivatives by rotation (0 to 2), translation (3 to 5), gain (6) and bias (7). Entry 6 is the
// negated picture intensity, and later steps read the intensity back from it, so its place and
// sign must stay.
struct Residual {
    float value;
    float jacobian[8];
};

/// One frame level's worth of Gauss-Newton steps. Returns false when too few points are seen.
bool AlignAtLevel(const AlignmentLevel& level, const cv::Mat& image, const Intrinsics& camera,
                  const Surface& surface, int iterations, RigidPose& pose, double& gain, double& bias,
                  bool estimateLight, std::vector<Residual>& residuals, std::vector<float>& scratch,
                  double& agreement, double& spread, bool capSpread) {
    const bool plane = surface.IsPlane();
    // The gradient samples one pixel further out and Sample reads one beyond that. With 640
    // columns, x stays below 637.999 and x + 1 below 638.999, so the last column read is 639.
    const float maxX = static_cast<float>(image.cols) - 2.001f,
                maxY = static_cast<float>(image.rows) - 2.001f;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        residuals.clear();
        const cv::Matx33d& R = pose.rotation;
        const cv::Vec3d& t = pose.translation;
        double sumG = 0, sumI = 0, sumGG = 0, sumGI = 0;
        for (const AlignmentPoint& point : level.points) {
            const cv::Vec3d X(point.position.x, point.position.y, point.position.z);
            const cv::Vec3d P = R * X + t;
            if (P[2] <= 1e-6) {
                continue;
            }
            // On a curved surface, points on the far side also project into the frame and would be
            // compared with whatever hides them. A plane needs no such test per point.
            if (!plane) {
                const cv::Point3d normal = surface.NormalAtPoint(cv::Point3d(point.position));
                const cv::Vec3d n = R * cv::Vec3d(normal.x, normal.y, normal.z);
                if (!Surface::Faces({P[0], P[1], P[2]}, {n[0], n[1], n[2]}, 0.25)) {
                    continue;
                }
            }
            const double iz = 1.0 / P[2];
            const float x = static_cast<float>(camera.fx * P[0] * iz + camera.cx);
            const float y = static_cast<float>(camera.fy * P[1] * iz + camera.cy);
            // Written as a negated conjunction so that a NaN coordinate is skipped too.
            if (!(x >= 1 && y >= 1 && x < maxX && y < maxY)) {
                continue;
            }
            const float intensity = Sample(image, x, y);
            const float gx = 0.5f * (Sample(image, x + 1, y) - Sample(image, x - 1, y));
            const float gy = 0.5f * (Sample(image, x, y + 1) - Sample(image, x, y - 1));
            // Chain rule through the projection: the gradient per pixel becomes a gradient per
            // metre of the camera-space point. Moving away pulls the point toward the optical
            // axis, hence the minus sign in dz.
            const double dx = gx * camera.fx * iz, dy = gy * camera.fy * iz;
            const double dz = -(dx * P[0] + dy * P[1]) * iz;
            Residual r;
            r.value = static_cast<float>(intensity - (gain * point.intensity + bias));
            // d(residual)/d(omega) = P x d, d/d(v) = d, for the camera-side update P' = P + omega x P + v.
            r.jacobian[0] = static_cast<float>(P[1] * dz - P[2] * dy);
            r.jacobian[1] = static_cast<float>(P[2] * dx - P[0] * dz);
            r.jacobian[2] = static_cast<float>(P[0] * dy - P[1] * dx);
            r.jacobian[3] = static_cast<float>(dx);
            r.jacobian[4] = static_cast<float>(dy);
            r.jacobian[5] = static_cast<float>(dz);
            r.jacobian[6] = -point.intensity;
            r.jacobian[7] = -1;
            residuals.push_back(r);
            sumG += point.intensity;
            sumI += intensity;
            sumGG += static_cast<double>(point.intensity) * point.intensity;
            sumGI += static_cast<double>(point.intensity) * intensity;
        }
        const auto count = static_cast<double>(residuals.size());
        // Eight unknowns need at least eight equations; 12 leaves a little margin. On failure,
        // pose and light keep whatever the earlier iterations made of them.
        if (count < 12) {
            return false;
        }
        if (estimateLight && iteration == 0) {
            // A first guess of the light from the starting pose, so that the first steps already
            // compare like with like: a line fitted through (picture, frame) intensities, reweighted
            // a few times so that an occluder does not bend it.
            double newGain = gain, newBias = bias;
            // Ordinary least squares: the gain is covariance over variance, and the bias makes the
            // means meet. Picture values 50 and 150 seen as 40 and 90 give variance 2500,
            // covariance 1250, gain 0.5 and bias 65 - 50 = 15. A nearly flat picture or a
            // covariance that is not positive keeps the light passed in.
            const double varianceG = sumGG / count - (sumG / count) * (sumG / count);
            const double covariance = sumGI / count - (sumG / count) * (sumI / count);
            if (varianceG > 1 && covariance > 0) {
                newGain = covariance / varianceG;
                newBias = sumI / count - newGain * sumG / count;
            }
            for (int pass = 0; pass < 4; ++pass) {
                scratch.resize(residuals.size());
                for (std::size_t i = 0; i < residuals.size(); ++i) {
                    const double g = -residuals[i].jacobian[6];
                    // Undoes the residual to recover the frame's intensity. The residual was
                    // formed with the old gain and bias, so those two must not change until the
                    // residuals have been shifted below.
                    const double intensity = residuals[i].value + gain * g + bias;
                    scratch[i] = static_cast<float>(std::abs(intensity - (newGain * g + newBias)));
                }
                // Finding the median reorders its input, while scratch[i] must still belong to
                // residuals[i] in the weighting loop, so the search runs on a copy.
                std::vector<float> sorted = scratch;
                const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
                std::nth_element(sorted.begin(), middle, sorted.end());
                // 1.4826 times the median absolute deviation estimates the standard deviation of
                // normal noise, and 4.685 is the usual cutoff for Tukey's biweight. The floor of 2
                // grey levels keeps the cutoff at 9.37 or more, so a perfect fit does not divide
                // by zero.
                const double cutoff = 4.685 * std::max(1.4826 * *middle, 2.0);
                double w0 = 0, wg = 0, wi = 0, wgg = 0, wgi = 0;
                for (std::size_t i = 0; i < residuals.size(); ++i) {
                    const double u = scratch[i] / cutoff;
                    if (u >= 1) {
                        continue;
                    }
                    const double w = (1 - u * u) * (1 - u * u);
                    const double g = -residuals[i].jacobian[6];
                    const double intensity = residuals[i].value + gain * g + bias;
                    w0 += w;
                    wg += w * g;
                    wi += w * intensity;
                    wgg += w * g * g;
                    wgi += w * g * intensity;
                }
                const double variance = wgg / w0 - (wg / w0) * (wg / w0);
                const double cov = wgi / w0 - (wg / w0) * (wi / w0);
                // With too little weight, a nearly flat picture or a line that does not rise, the
                // last accepted gain and bias stand.
                if (w0 < 10 || variance <= 1 || cov <= 0) {
                    break;
                }
                newGain = cov / variance;
                newBias = wi / w0 - newGain * wg / w0;
            }
            newGain = std::clamp(newGain, 0.05, 4.0);
            // Moves the residuals to the new light without sampling the frame again. Going from
            // gain 1 and bias 0 to 0.5 and 15, a picture value of 100 seen as 65 changes from -35
            // to -35 + 50 - 15 = 0. The derivatives do not depend on gain or bias, so they stay
            // valid.
            for (Residual& r : residuals) {
                r.value += static_cast<float>((gain - newGain) * -r.jacobian[6] + (bias - newBias));
            }
            gain = newGain;
            bias = newBias;
        }
        scratch.resize(residuals.size());
        for (std::size_t i = 0; i < residuals.size(); ++i) {
            scratch[i] = std::abs(residuals[i].value);
        }
        const auto middle = scratch.begin() + static_cast<std::ptrdiff_t>(scratch.size() / 2);
        std::nth_element(scratch.begin(), middle, scratch.end());
        // The spread of the differences sets the robust weights; when an occluder covers most of the
        // target it would set them by the occluder, so it is capped by the picture's own contrast.
        double pictureMean = 0, pictureSpread = 0;
        for (const Residual& r : residuals) {
            pictureMean -= r.jacobian[6];
        }
        pictureMean /= count;
        for (const Residual& r : residuals) {
            pictureSpread += (-r.jacobian[6] - pictureMean) * (-r.jacobian[6] - pictureMean);
        }
        pictureSpread = std::sqrt(pictureSpread / count);
        // At 4 or more, the cap cannot fall below the clamp's lower bound of 2. With gain 0.5 and
        // a picture spread of 50 it is 10, so a median difference of 20, which would give 29.7, is
        // held at 10.
        const double cap = std::max(4.0, 0.4 * std::abs(gain) * pictureSpread);
        const double sigma =
            capSpread ? std::clamp(1.4826 * *middle, 2.0, cap) : std::max(1.4826 * *middle, 2.0);
        spread = 1.4826 * *middle;
        const double cutoff = 4.685 * sigma;
        {
            // The share of points that already agree (as the final check counts them).
            double mean = 0, spread = 0;
            for (const Residual& r : residuals) {
                mean -= r.jacobian[6];
            }
            mean /= count;
            for (const Residual& r : residuals) {
                spread += (-r.jacobian[6] - mean) * (-r.jacobian[6] - mean);
            }
            // The share describes the pose before this iteration's step. With gain 0.5 and a
            // contrast of 50, a point agrees when it is less than 7.5 grey levels off.
            const double tolerance = std::max(6.0, 0.3 * gain * std::sqrt(spread / count));
            int agreeing = 0;
            for (const Residual& r : residuals) {
                agreeing += std::abs(r.value) < tolerance;
            }
            agreement = agreeing / count;
        }
        // Weighted normal equations: H sums the products of derivatives and g the derivatives
        // times the residual. Only the upper triangle is summed, then mirrored. A residual at half
        // the cutoff weighs 0.5625, one at the cutoff or beyond nothing.
        cv::Matx<double, 8, 8> H = cv::Matx<double, 8, 8>::zeros();
        cv::Matx<double, 8, 1> g = cv::Matx<double, 8, 1>::zeros();
        for (const Residual& r : residuals) {
            const double u = r.value / cutoff;
            if (std::abs(u) >= 1) {
                continue;
            }
            const double w = (1 - u * u) * (1 - u * u);
            for (int a = 0; a < 8; ++a) {
                const double wa = w * r.jacobian[a];
                g(a) += wa * r.value;
                for (int b = a; b < 8; ++b) {
                    H(a, b) += wa * r.jacobian[b];
                }
            }
        }
        for (int a = 0; a < 8; ++a) {
            for (int b = 0; b < a; ++b) {
                H(a, b) = H(b, a);
            }
            // Slight damping, relative and absolute, helps H stay positive definite for Cholesky
            // when the points barely constrain some direction.
            H(a, a) *= 1.0001;
            H(a, a) += 1e-9;
        }
        cv::Matx<double, 8, 1> step;
        if (!cv::solve(H, -g, step, cv::DECOMP_CHOLESKY)) {
            return false;
        }
        const cv::Vec3d omega(step(0), step(1), step(2)), v(step(3), step(4), step(5));
        pose = pose.ThenInCamera({RotationFromVector(omega), v});
        gain += step(6);
        bias += step(7);
        // Stop once the picture moves by less than a hundredth of a pixel.
        const double depth = pose.translation[2];
        // A turn moves the picture by about its angle times fx, a shift by its length times fx /
        // depth. At fx 800 and 1 m, a shift of 0.1 mm counts as 0.08 pixels, so the loop goes on.
        // Changes of light do not count.
        const double motion = (cv::norm(omega) * depth + cv::norm(v)) * camera.fx / std::max(depth, 1e-6);
        if (motion < 0.01) {
            break;
        }
    }
    return true;
}

/// How well the frame bears out `result`'s pose: the model is cut into a grid of cells, and each
/// cell whose points' intensities correlate with the frame's counts as agreeing. The result is the
/// share of agreeing cells among those in sight. Correlation ignores light, blur lowers it only
/// mildly, and an occluder or the frame's edge removes whole cells rather than spoiling them all.
/// `seen` counts the points inside the frame.
double Agreement(const TargetModel& model, const cv::Mat& image, const Intrinsics& camera,
                 const Alignment& result, int* seen) {
    constexpr int Grid = 5;
    constexpr int MinimumPointsPerCell = 8;
    constexpr double CellCorrelation = 0.5;
    const bool plane = model.surface.IsPlane();
    const double depth = std::max(result.pose.translation[2], 1e-3);
    const AlignmentLevel& points = ModelLevelFor(model, depth / camera.fx);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const cv::Point3d& corner : model.corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    struct Cell {
        int n = 0;
        double a = 0, b = 0, aa = 0, bb = 0, ab = 0;
    };
    std::array<Cell, Grid * Grid> cells{};
    int inside = 0;
    for (const AlignmentPoint& point : points.points) {
        const cv::Point3d P = result.pose.Apply(cv::Point3d(point.position));
        if (P.z <= 1e-6) {
            continue;
        }
        if (!plane) {
            const cv::Point3d normal = model.surface.NormalAtPoint(cv::Point3d(point.position));
            const cv::Vec3d n = result.pose.rotation * cv::Vec3d(normal.x, normal.y, normal.z);
            if (!Surface::Faces(P, {n[0], n[1], n[2]}, 0.25)) {
                continue;
            }
        }
        const cv::Point2d at = camera.Project(P);
        if (!(at.x >= 1 && at.y >= 1 && at.x < image.cols - 2.001 && at.y < image.rows - 2.001)) {
            continue;
        }
        ++inside;
        // With x from -0.1 to 0.1, a point at 0.05 falls at 3.75 and so in column 3. The right
        // edge gives exactly 5, which the clamp brings back to column 4.
        const int cx =
            std::clamp(static_cast<int>((point.position.x - minX) / (maxX - minX) * Grid), 0, Grid - 1);
        const int cy =
            std::clamp(static_cast<int>((point.position.y - minY) / (maxY - minY) * Grid), 0, Grid - 1);
        Cell& cell = cells[cy * Grid + cx];
        const double a = point.intensity;
        const double b = Sample(image, static_cast<float>(at.x), static_cast<float>(at.y));
        ++cell.n;
        cell.a += a;
        cell.b += b;
        cell.aa += a * a;
        cell.bb += b * b;
        cell.ab += a * b;
    }
    *seen = inside;
    int counted = 0, agreeing = 0;
    for (const Cell& cell : cells) {
        if (cell.n < MinimumPointsPerCell) {
            continue;
        }
        ++counted;
        // These are sums of squared deviations, n times the variance, so the flatness test below
        // rejects a standard deviation of 2 grey levels or less.
        const double va = cell.aa - cell.a * cell.a / cell.n;
        const double vb = cell.bb - cell.b * cell.b / cell.n;
        const double cov = cell.ab - cell.a * cell.b / cell.n;
        // A cell that is flat in the picture says nothing either way.
        if (va <= cell.n * 4.0) {
            --counted;
            continue;
        }
        // A cell that is flat only in the frame counts as disagreeing, and testing vb first keeps
        // the division from being by zero.
        agreeing += vb > 0 && cov / std::sqrt(va * vb) >= CellCorrelation;
    }
    // Fewer than three telling cells are too little evidence and score 0. Nine agreeing out of
    // twelve score 0.75.
    return counted >= 3 ? static_cast<double>(agreeing) / counted : 0;
}

} // namespace

// Level 0 shares its pixels with `grey` instead of copying them, so they must not be changed while
// the pyramid is in use. Halving stops once the shorter side is under 40: 640 x 480 with a count
// of 6 ends at 40 x 30, five levels.
FramePyramid FramePyramid::Build(const cv::Mat& grey, int count) {
    FramePyramid pyramid;
    pyramid.levels.push_back(grey);
    for (int i = 1; i < count && std::min(pyramid.levels.back().cols, pyramid.levels.back().rows) >= 40;
         ++i) {
        cv::Mat next;
        cv::pyrDown(pyramid.levels.back(), next);
        pyramid.levels.push_back(next);
    }
    return pyramid;
}

// The size is the longer projected diagonal. A diagonal of 400 with `pixels` at 90 passes at 200
// and 100 but not at 50, giving level 2; a target already smaller than `pixels` gets level 0.
int LevelForSize(const TargetModel& model, const RigidPose& pose, const Intrinsics& intrinsics, double pixels,
                 int levels) {
    const cv::Point2d a = intrinsics.Project(pose.Apply(model.corners[0]));
    const cv::Point2d b = intrinsics.Project(pose.Apply(model.corners[2]));
    const cv::Point2d c = intrinsics.Project(pose.Apply(model.corners[1]));
    const cv::Point2d d = intrinsics.Project(pose.Apply(model.corners[3]));
    const double size = std::max(cv::norm(a - b), cv::norm(c - d));
    int level = 0;
    while (level + 1 < levels && size / (1 << (level + 1)) >= pixels) {
        ++level;
    }
    return level;
}

Alignment Align(const TargetModel& model, const FramePyramid& frame, const Intrinsics& intrinsics,
                const RigidPose& start, int coarsestLevel, bool capSpread) {
    Alignment result;
    result.pose = start;
    if (model.levels.empty() || frame.levels.empty()) {
        return result;
    }
    coarsestLevel = std::clamp(coarsestLevel, 0, static_cast<int>(frame.levels.size()) - 1);
    std::vector<Residual> residuals;
    std::vector<float> scratch;
    bool estimateLight = true;
    double agreement = 0;
    for (int level = coarsestLevel; level >= 0; --level) {
        const Intrinsics camera = intrinsics.AtLevel(level);
        const double depth = std::max(result.pose.translation[2], 1e-3);
        const AlignmentLevel& points = ModelLevelFor(model, depth / camera.fx);
        const int iterations = level == 0 ? 6 : 10;
        if (!AlignAtLevel(points, frame.levels[level], camera, model.surface, iterations, result.pose,
                          result.gain, result.bias, estimateLight, residuals, scratch, agreement,
                          result.residual, capSpread)) {
            return result;
        }
        // The light is fitted from scratch only on the first level; later levels continue from the
        // refined gain and bias.
        estimateLight = false;
        // A pose that fits almost nothing after a whole level will not come right below it.
        if (level > 0 && agreement < 0.15) {
            return result;
        }
    }
    // Judge the fit by how many points agree, occluded or not, on the finest levels (a blurred
    // frame agrees better on a coarser one).
    result.agreement = -1;
    for (int level = 0; level <= std::min(2, static_cast<int>(frame.levels.size()) - 1); ++level) {
        int seen = 0;
        const double agreement =
            Agreement(model, frame.levels[level], intrinsics.AtLevel(level), result, &seen);
        if (level == 0) {
            result.points = seen;
            result.visible =
                static_cast<double>(seen) /
                std::max<std::size_t>(
                    ModelLevelFor(model, result.pose.translation[2] / intrinsics.fx).points.size(), 1);
        }
        if (seen >= 30 && agreement > result.agreement) {
            result.agreement = agreement;
        }
        // A finer level that is good enough ends the search, so the reported value need not be the
        // best of the three.
        if (result.agreement >= GoodAgreement) {
            break;
        }
    }
    result.agreement = std::max(result.agreement, 0.0);
    // Agreement is not part of `valid`: a pose can be valid and still fit badly, so callers have
    // to look at both.
    result.valid = result.points >= 30 && result.gain > 0.08 && result.pose.translation[2] > 0;
    return result;
}

} // namespace korvel::vision
