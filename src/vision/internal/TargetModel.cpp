/*
 * Turns a target's picture and real size into the model used to recognise and track it. Each
 * builder shrinks the picture, lays it on a plane or cylinder, and picks strong-gradient points on
 * a pyramid for alignment. Image and cylinder builders also warp the picture into several views
 * and collect keypoints from them, then reject targets with too little detail; marker models skip
 * both steps. Features refer to their view by index, and view 0 must be the front view because the
 * detail check counts only that one.
 */
#include "vision/internal/TargetModel.h"

#include "vision/internal/Contrast.h"
#include "vision/internal/Features.h"

#include <fmt/core.h>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <numbers>

namespace korvel::vision {
namespace {

/// The smallest picture side worth tracking, in pixels.
constexpr int MinimumPictureSide = 48;
/// How many points each alignment level keeps at most, and the weakest gradient (grey levels a
/// pixel) a point may have.
constexpr int PointsPerLevel = 900;
constexpr float MinimumGradient = 6;
/// Levels stop once the picture's longer side falls below this.
constexpr int SmallestLevelSide = 24;
/// A target needs this many keypoints in its front view to be recognisable.
constexpr int MinimumFrontFeatures = 24;

// Shrinks so that the longer side becomes `side`, and never enlarges. The small case returns a
// clone, so the result does not share pixels with the caller's image.
cv::Mat FitWithin(const cv::Mat& grey, int side) {
    const int longest = std::max(grey.cols, grey.rows);
    if (longest <= side) {
        return grey.clone();
    }
    const double scale = static_cast<double>(side) / longest;
    cv::Mat result;
    cv::resize(grey, result, cv::Size(), scale, scale, cv::INTER_AREA);
    return result;
}

/// The strongest-gradient pixels of `level`, spread over a grid so that no area takes them all.
std::vector<cv::Point> PickPoints(const cv::Mat& level, int count) {
    cv::Mat gx, gy, magnitude;
    // The 3 x 3 Sobel weights amount to 8 times the slope, so dividing by 8 gives grey levels per
    // pixel, the unit of MinimumGradient.
    cv::Sobel(level, gx, CV_32F, 1, 0, 3, 1.0 / 8);
    cv::Sobel(level, gy, CV_32F, 0, 1, 3, 1.0 / 8);
    cv::magnitude(gx, gy, magnitude);
    const int border = 2;
    const int usableWidth = level.cols - 2 * border, usableHeight = level.rows - 2 * border;
    if (usableWidth <= 0 || usableHeight <= 0) {
        return {};
    }
    // The cell size aims at about 1.5 times `count` cells, leaving some to lose to flat areas. A
    // 640 x 480 level with count 900 has 636 x 476 usable pixels, giving cells of 14 and 46 x 34 =
    // 1564 of them.
    const int cell = std::max(2, static_cast<int>(std::sqrt(usableWidth * usableHeight / (count * 1.5))));
    struct Candidate {
        cv::Point at;
        float strength;
    };
    std::vector<Candidate> candidates;
    for (int y0 = border; y0 < level.rows - border; y0 += cell) {
        for (int x0 = border; x0 < level.cols - border; x0 += cell) {
            // Starting at the threshold means a flat cell keeps this value and yields no
            // candidate.
            Candidate best{{}, MinimumGradient};
            for (int y = y0; y < std::min(y0 + cell, level.rows - border); ++y) {
                const float* row = magnitude.ptr<float>(y);
                for (int x = x0; x < std::min(x0 + cell, level.cols - border); ++x) {
                    if (row[x] > best.strength) {
                        best = {{x, y}, row[x]};
                    }
                }
            }
            if (best.strength > MinimumGradient) {
                candidates.push_back(best);
            }
        }
    }
    if (static_cast<int>(candidates.size()) > count) {
        // Only a partition is needed: the strongest `count` end up in front, in no particular
        // order.
        std::nth_element(candidates.begin(), candidates.begin() + count, candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.strength > b.strength; });
        candidates.resize(count);
    }
    std::vector<cv::Point> points;
    points.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        points.push_back(candidate.at);
    }
    return points;
}

/// The pyramid of `picture` (the surface's picture) with its alignment points.
std::vector<AlignmentLevel> BuildLevels(const cv::Mat& picture, const Surface& surface) {
    std::vector<AlignmentLevel> levels;
    cv::Mat level = picture;
    // The test runs before each level is built, so a picture 640 pixels long gives levels of 640,
    // 320, 160, 80 and 40, and stops at 20.
    for (int index = 0; std::max(level.cols, level.rows) >= SmallestLevelSide; ++index) {
        const double scale = static_cast<double>(1 << index);
        AlignmentLevel out;
        out.metresPerPixel = surface.MetresPerPixel() * scale;
        cv::Mat smooth;
        // The blur only steadies the choice of points against noise; the brightness stored for
        // each point comes from the unblurred level.
        cv::GaussianBlur(level, smooth, cv::Size(3, 3), 0.6);
        for (const cv::Point& at : PickPoints(smooth, PointsPerLevel)) {
            // pyrDown puts coarse pixel x over fine pixel 2x, so a plain multiplication without a
            // half-pixel shift leads back to the full picture: x = 10 on level 2 is u = 40.
            const double u = at.x * scale, v = at.y * scale;
            const cv::Point3d position = surface.PointAt(u, v);
            out.points.push_back({cv::Point3f(position), static_cast<float>(level.at<uchar>(at))});
        }
        levels.push_back(std::move(out));
        cv::Mat next;
        cv::pyrDown(level, next);
        level = next;
    }
    return levels;
}

/// One pre-warped view: its pixels, which of them show the target, and where each view pixel lies
/// on the feature picture.
struct View {
    cv::Mat pixels;
    cv::Mat mask;
    std::function<cv::Point2f(cv::Point2f)> toPicture;
    /// Features outside this test (too grazing on a cylinder) are dropped.
    std::function<bool(cv::Point2f)> keep;
};

/// The picture tilted away by `tilt` (1 / cos of the angle) along direction `azimuth` (degrees):
/// rotated, blurred across the squeeze, squeezed.
View TiltedView(const cv::Mat& picture, double tilt, double azimuth) {
    const cv::Point2f centre((picture.cols - 1) / 2.0f, (picture.rows - 1) / 2.0f);
    cv::Mat rotation = cv::getRotationMatrix2D(centre, azimuth, 1.0);
    const cv::Rect2f box =
        cv::RotatedRect(centre, picture.size(), static_cast<float>(azimuth)).boundingRect2f();
    // getRotationMatrix2D keeps the picture's centre in place; this shift moves it to the middle
    // of the larger box, so that the turned corners are not cut off.
    rotation.at<double>(0, 2) += box.width / 2 - centre.x;
    rotation.at<double>(1, 2) += box.height / 2 - centre.y;
    const cv::Size rotatedSize(static_cast<int>(std::ceil(box.width)),
                               static_cast<int>(std::ceil(box.height)));
    cv::Mat rotated, mask;
    // Replicated edges avoid a false dark outline round the turned picture, while the mask below
    // marks which pixels really belong to it.
    cv::warpAffine(picture, rotated, rotation, rotatedSize, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::warpAffine(cv::Mat(picture.size(), CV_8U, cv::Scalar(255)), mask, rotation, rotatedSize,
                   cv::INTER_NEAREST, cv::BORDER_CONSTANT, cv::Scalar(0));
    View view;
    if (tilt > 1.01) {
        // The blur runs down the columns only, the direction about to be squeezed, to keep fine
        // detail from aliasing. Tilt 1.7 gives a sigma of about 1.1 and a kernel 9 rows high.
        const double sigma = 0.8 * std::sqrt(tilt * tilt - 1);
        cv::GaussianBlur(rotated, rotated, cv::Size(1, 2 * static_cast<int>(std::ceil(3 * sigma)) + 1), 0,
                         sigma);
        const cv::Size squeezed(rotated.cols,
                                std::max(1, static_cast<int>(std::lround(rotated.rows / tilt))));
        cv::resize(rotated, view.pixels, squeezed, 0, 0, cv::INTER_LINEAR);
        cv::resize(mask, view.mask, squeezed, 0, 0, cv::INTER_NEAREST);
    } else {
        view.pixels = rotated;
        view.mask = mask;
    }
    cv::Mat inverse;
    cv::invertAffineTransform(rotation, inverse);
    const cv::Matx23d back(inverse);
    // Taken from the rounded row count and not from `tilt`, so the way back matches the resize
    // exactly: 480 rows at tilt 2.8 become 171, a stretch of about 2.807.
    const double stretch = static_cast<double>(rotated.rows) / view.pixels.rows;
    view.toPicture = [back, stretch](cv::Point2f p) {
        // resize lines up pixel edges, not centres, hence the half-pixel terms: with a stretch of
        // 2, view row 0 covers rows 0 and 1 and maps to 0.5. The rotation is undone after this.
        const cv::Vec3d q(p.x, (p.y + 0.5) * stretch - 0.5, 1);
        const cv::Vec2d r = back * q;
        return cv::Point2f(static_cast<float>(r[0]), static_cast<float>(r[1]));
    };
    view.keep = [](cv::Point2f) { return true; };
    return view;
}

/// The label seen from straight in front of the cylinder turned so that label angle `yaw` (radians)
/// faces the viewer, drawn without perspective.
View CylinderView(const cv::Mat& picture, const Surface& surface, double yaw) {
    // The wider end sets the view's width, so a cone's whole outline fits; rows nearer the narrow
    // end leave masked pixels at both sides.
    const double radius = std::max(surface.topRadius, surface.bottomRadius);
    const double metresPerPixel = surface.height / picture.rows;
    const int width = std::max(8, static_cast<int>(std::lround(2 * radius / metresPerPixel)));
    const int height = picture.rows;
    cv::Mat mapX(height, width, CV_32F), mapY(height, width, CV_32F);
    View view;
    view.mask = cv::Mat::zeros(height, width, CV_8U);
    const double scaleU = static_cast<double>(picture.cols) / surface.PictureWidth();
    // Maps a view pixel to the feature picture, or to a far negative point where no label is seen.
    // It holds the surface by reference, so the view must not outlive the surface.
    auto labelAt = [&surface, scaleU, radius, metresPerPixel, height, picture, yaw](cv::Point2f p,
                                                                                    double* across) {
        const double s = (p.y + 0.5) / height;
        const double r = surface.topRadius + (surface.bottomRadius - surface.topRadius) * s;
        const double x = (p.x + 0.5) * metresPerPixel - radius;
        *across = x / r;
        // Beyond the outline at this height there is no surface, and asin would have no answer.
        if (std::abs(x) >= r) {
            return cv::Point2f(-1e6f, -1e6f);
        }
        // Without perspective, the sideways offset is r times the sine of the angle from the
        // viewing direction: halfway out, x / r = 0.5, is 30 degrees. Adding yaw turns it into a
        // label angle.
        double angle = std::asin(x / r) + yaw;
        // Wrapping into -pi to pi lets a view of the back run across the seam of a label that goes
        // all the way round.
        angle = std::remainder(angle, 2 * std::numbers::pi);
        if (std::abs(angle) > surface.labelAngle / 2) {
            return cv::Point2f(-1e6f, -1e6f);
        }
        // Angle 0 lands in the middle of the picture; on a full-turn label, 30 degrees lies 1/12
        // of the width right of it. The next step rescales from the surface's picture to the
        // smaller feature picture.
        const double u = (angle / surface.labelAngle + 0.5) * surface.PictureWidth() - 0.5;
        return cv::Point2f(static_cast<float>((u + 0.5) * scaleU - 0.5),
                           static_cast<float>(s * picture.rows - 0.5));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double across = 0;
            const cv::Point2f at =
                labelAt(cv::Point2f(static_cast<float>(x), static_cast<float>(y)), &across);
            mapX.at<float>(y, x) = at.x;
            mapY.at<float>(y, x) = at.y;
            if (at.x > -1e5f) {
                view.mask.at<uchar>(y, x) = 255;
            }
        }
    }
    cv::remap(picture, view.pixels, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    view.toPicture = [labelAt](cv::Point2f p) {
        double across = 0;
        return labelAt(p, &across);
    };
    view.keep = [labelAt](cv::Point2f p) {
        double across = 0;
        const cv::Point2f at = labelAt(p, &across);
        // 0.85 of the radius is about 58 degrees from the viewing direction; beyond it the label
        // is squeezed too hard for its descriptors to be useful.
        return at.x > -1e5f && std::abs(across) < 0.85;
    };
    return view;
}

/// Adds the keypoints of `view` to `out`; `toSurface` scales feature-picture pixels to the surface's.
/// Adds the keypoints of `view`, seen at its full size and at a half and a quarter of it, to `out`;
/// `toSurface` scales feature-picture pixels to the surface's. Positions and sizes are kept in the
/// full-size view's pixels.
void AddViewFeatures(const View& view, double toSurface, ViewFeatures& out) {
    const cv::Mat normalised = NormaliseContrast(view.pixels, view.mask);
    cv::Mat inner;
    // Takes 3 pixels off the mask's edge, so that the outline of the print itself gives no
    // keypoints.
    cv::erode(view.mask, inner, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(7, 7)));
    const double area = cv::countNonZero(inner);
    // The budget follows the visible area: a view filling half of the full square asks for 400,
    // while a full one would ask for 800 and is held to 450.
    const int wanted =
        std::clamp(static_cast<int>(area / (ViewPictureSide * ViewPictureSide) * 800), 100, 450);
    // Taken before the size is appended at the end. Each call appends exactly one size, even if no
    // keypoint is found, which keeps the indices matched to viewSizes.
    const auto viewIndex = static_cast<std::uint16_t>(out.viewSizes.size());
    const cv::Point2f centre((view.pixels.cols - 1) / 2.0f, (view.pixels.rows - 1) / 2.0f);
    // Each scale has its own share of the budget, and the shares add up to more than one: 400
    // wanted becomes 320, 240 and 200.
    for (const auto& [scale, share] : {std::pair{1.0, 0.8}, std::pair{0.5, 0.6}, std::pair{0.25, 0.5}}) {
        cv::Mat pixels = normalised, mask = inner;
        if (scale < 1) {
            cv::resize(normalised, pixels, cv::Size(), scale, scale, cv::INTER_AREA);
            cv::resize(inner, mask, pixels.size(), 0, 0, cv::INTER_NEAREST);
        }
        if (std::min(pixels.cols, pixels.rows) < 24) {
            continue;
        }
        // The detector keeps its patches inside the picture: a border lets keypoints near the
        // print's edge count too, which matters most on the small scales.
        constexpr int Border = 24;
        cv::copyMakeBorder(pixels, pixels, Border, Border, Border, Border, cv::BORDER_REPLICATE);
        cv::copyMakeBorder(mask, mask, Border, Border, Border, Border, cv::BORDER_CONSTANT, cv::Scalar(0));
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        ReferenceDetector(static_cast<int>(wanted * share))
            ->detectAndCompute(pixels, mask, keypoints, descriptors);
        for (std::size_t i = 0; i < keypoints.size(); ++i) {
            const cv::KeyPoint& keypoint = keypoints[i];
            // Removes the border, then undoes the scaling about pixel edges. At half size, x = 34
            // is pixel 10 without its border, which covers full-size pixels 20 and 21, so it
            // becomes 20.5.
            const cv::Point2f at((keypoint.pt.x - Border + 0.5f) / static_cast<float>(scale) - 0.5f,
                                 (keypoint.pt.y - Border + 0.5f) / static_cast<float>(scale) - 0.5f);
            if (!view.keep(at)) {
                continue;
            }
            const cv::Point2f picture = view.toPicture(at) * static_cast<float>(toSurface);
            out.features.push_back(
                {picture, at - centre, keypoint.angle, keypoint.size / static_cast<float>(scale), viewIndex});
            // Row i of the descriptors belongs to feature i, so both are appended together and
            // only after the keep test.
            out.descriptors.push_back(descriptors.row(static_cast<int>(i)));
        }
    }
    out.viewSizes.push_back(static_cast<float>(std::max(view.pixels.cols, view.pixels.rows)));
}

/// The tilts (1 / cos of the angle) and how many directions each is seen from.
constexpr std::array<std::pair<double, int>, 3> PlaneViews{{{1.0, 1}, {1.7, 4}, {2.8, 6}}};

// Gives 1 + 4 + 6 = 11 views. Directions cover only half a turn, such as 0, 45, 90 and 135
// degrees, because a squeeze along the opposite direction is the same squeeze. The untilted view
// comes first and so becomes view 0.
ViewFeatures PlaneViewFeatures(const cv::Mat& picture, double toSurface) {
    ViewFeatures out;
    for (const auto& [tilt, directions] : PlaneViews) {
        for (int i = 0; i < directions; ++i) {
            AddViewFeatures(TiltedView(picture, tilt, 180.0 * i / directions), toSurface, out);
        }
    }
    return out;
}

std::shared_ptr<TargetModel> NewModel(const std::string& dataset, const std::string& name, TargetKind kind) {
    auto model = std::make_shared<TargetModel>();
    model->dataset = dataset;
    model->name = name;
    model->kind = kind;
    return model;
}

// Also turns away an empty image, whose zero sides would otherwise reach the divisions in the
// builders.
Status CheckPicture(const cv::Mat& grey) {
    if (std::min(grey.cols, grey.rows) < MinimumPictureSide) {
        return Failure{fmt::format("the picture is too small ({} x {} pixels; at least {} on each side)",
                                   grey.cols, grey.rows, MinimumPictureSide)};
    }
    return {};
}

// Needs the finished views and levels, so the builders call it last. Only features of view 0
// count: many keypoints in tilted views cannot make up for a bare front. The finest level must
// also offer 60 alignment points.
Status CheckFeatures(const TargetModel& model) {
    std::size_t front = 0;
    for (const ViewFeatures::Feature& feature : model.views.features) {
        front += feature.view == 0;
    }
    if (front < MinimumFrontFeatures || model.levels.empty() || model.levels[0].points.size() < 60) {
        return Failure{"the picture is featureless: too little detail to recognise"};
    }
    return {};
}

} // namespace

std::size_t TargetModel::Footprint() const {
    std::size_t bytes = sizeof(*this) + views.features.size() * sizeof(ViewFeatures::Feature) +
                        views.descriptors.total() * views.descriptors.elemSize();
    for (const AlignmentLevel& level : levels) {
        bytes += level.points.size() * sizeof(AlignmentPoint);
    }
    return bytes;
}

Result<std::shared_ptr<TargetModel>> BuildImageModel(const std::string& dataset, const std::string& name,
                                                     const cv::Mat& grey, double width) {
    if (Status status = CheckPicture(grey); !status) {
        return Failure{status.Error()};
    }
    auto model = NewModel(dataset, name, TargetKind::Image);
    const cv::Mat picture = FitWithin(grey, AlignmentPictureSide);
    // Uses the proportions of the full picture, since the fitted one has its sides rounded to
    // whole pixels.
    const double height = width * grey.rows / grey.cols;
    model->surface = Surface::Plane(width, height, picture.cols, picture.rows);
    model->levels = BuildLevels(picture, model->surface);
    const cv::Mat small = FitWithin(picture, ViewPictureSide);
    model->views = PlaneViewFeatures(small, static_cast<double>(picture.cols) / small.cols);
    // Top-left, top-right, bottom-right, bottom-left about the centre, with y pointing down the
    // print.
    model->corners = {cv::Point3d(-width / 2, -height / 2, 0), cv::Point3d(width / 2, -height / 2, 0),
                      cv::Point3d(width / 2, height / 2, 0), cv::Point3d(-width / 2, height / 2, 0)};
    const double toSurface = static_cast<double>(picture.cols) / grey.cols;
    // Takes pixels of the picture as given to those of the fitted one, centres on whole numbers in
    // both. At half size, pixels 0 and 1 go to -0.25 and 0.25, either side of fitted pixel 0.
    model->surfaceFromReported = {toSurface, 0, 0.5 * toSurface - 0.5, 0, toSurface, 0.5 * toSurface - 0.5, 0,
                                  0,         1};
    if (Status status = CheckFeatures(*model); !status) {
        return Failure{status.Error()};
    }
    return model;
}

Result<std::shared_ptr<TargetModel>> BuildCylinderModel(const std::string& dataset, const std::string& name,
                                                        const cv::Mat& grey, double side, double topDiameter,
                                                        double bottomDiameter) {
    if (Status status = CheckPicture(grey); !status) {
        return Failure{status.Error()};
    }
    // A cone has no single circumference, so the mean of both ends is compared with the label's
    // width.
    const double circumference = std::numbers::pi * (topDiameter + bottomDiameter) / 2;
    const double labelWidth = side * grey.cols / grey.rows;
    // An overshoot of up to 3 percent is accepted, and the angle below is then capped at a full
    // turn.
    if (labelWidth > circumference * 1.03) {
        return Failure{fmt::format("the label picture is {:.3f} m wide at this side length, more than the "
                                   "circumference ({:.3f} m)",
                                   labelWidth, circumference)};
    }
    // A label 0.2 m wide on a cylinder 0.08 m across covers about 0.8 of the turn, which is 5
    // radians.
    const double labelAngle = std::min(1.0, labelWidth / circumference) * 2 * std::numbers::pi;
    auto model = NewModel(dataset, name, TargetKind::Cylinder);
    const cv::Mat picture = FitWithin(grey, AlignmentPictureSide);
    model->surface =
        Surface::Cylinder(side, topDiameter, bottomDiameter, labelAngle, picture.cols, picture.rows);
    model->levels = BuildLevels(picture, model->surface);
    const cv::Mat small = FitWithin(picture, ViewPictureSide);
    const int yaws = 8;
    for (int i = 0; i < yaws; ++i) {
        const double yaw = std::remainder(2 * std::numbers::pi * i / yaws, 2 * std::numbers::pi);
        // A view centred slightly past the label's edge still shows part of it, hence the extra
        // 0.5. A label 2 radians wide keeps the yaws 0 and plus or minus 45 degrees and drops
        // those from 90 on. Yaw 0 always passes, so it is view 0.
        if (std::abs(yaw) > labelAngle / 2 + 0.5) {
            continue;
        }
        AddViewFeatures(CylinderView(small, model->surface, yaw),
                        static_cast<double>(picture.cols) / small.cols, model->views);
    }
    const Surface& s = model->surface;
    // The outline seen from the front, in the plane z = 0: a rectangle for a cylinder, a trapezium
    // for a cone.
    model->corners = {cv::Point3d(-s.topRadius, -s.height / 2, 0), cv::Point3d(s.topRadius, -s.height / 2, 0),
                      cv::Point3d(s.bottomRadius, s.height / 2, 0),
                      cv::Point3d(-s.bottomRadius, s.height / 2, 0)};
    // All zeros, because no single plane mapping can describe a picture wrapped round a curve.
    model->surfaceFromReported = cv::Matx33d::zeros();
    if (Status status = CheckFeatures(*model); !status) {
        return Failure{status.Error()};
    }
    return model;
}

// Returns a model without views, as tags are recognised by their code and need only the alignment
// levels. `width` is the side of the black square, not of the drawn picture.
std::shared_ptr<TargetModel> BuildMarkerModel(const std::string& dataset, const std::string& name,
                                              int instance, const cv::Mat& picture, double blackFraction,
                                              double width) {
    auto model = NewModel(dataset, name, TargetKind::Marker);
    model->instance = instance;
    // The picture includes the white border, so its plane is larger than the black square: 0.08 m
    // at a fraction of 0.8 gives 0.1 m.
    const double whole = width / blackFraction;
    model->surface = Surface::Plane(whole, whole, picture.cols, picture.rows);
    model->levels = BuildLevels(picture, model->surface);
    const double h = width / 2;
    model->corners = {cv::Point3d(-h, -h, 0), cv::Point3d(h, -h, 0), cv::Point3d(h, h, 0),
                      cv::Point3d(-h, h, 0)};
    // The unit square over the black square, in the rendered picture's pixels.
    const double side = picture.cols * blackFraction, start = (picture.cols - side) / 2 - 0.5;
    // For a 160 pixel picture and a fraction of 0.8, side is 128 and start 15.5, so the unit
    // square runs from 15.5 to 143.5, along the outer edges of the black pixels 16 to 143.
    model->surfaceFromReported = {side, 0, start, 0, side, start, 0, 0, 1};
    return model;
}

} // namespace korvel::vision
