// The textbook image-target recogniser, for comparison: OpenCV's ORB, brute-force Hamming matching
// with the ratio test, and a RANSAC homography, run on every frame against every target. Same
// command line and output as korvel-track (--focal and --cold are accepted and change nothing).
#include "platform/Files.h"
#include "platform/Image.h"
#include "vision/DatasetDescription.h"

#include <fmt/core.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>

using namespace korvel;

namespace {

// Gives an empty Mat when the file can't be read or decoded, and reports nothing.
cv::Mat ReadGrey(const std::string& path) {
    Result<std::vector<std::uint8_t>> bytes = Files::ReadBytes(path);
    if (!bytes) {
        return {};
    }
    Result<Image> image = ImageCodec::Decode(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
    if (!image) {
        return {};
    }
    // rgba only wraps the decoded pixels, while cvtColor gives grey a buffer of its own, so the
    // returned picture can outlive image.
    cv::Mat rgba(image->height, image->width, CV_8UC4, image->pixels.data()), grey;
    cv::cvtColor(rgba, grey, cv::COLOR_RGBA2GRAY);
    return grey;
}

struct Target {
    std::string name;
    cv::Size size;
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Steps over the option's value too, which would otherwise be taken for a path. The first
        // path left is the dataset and the rest are frames.
        if (argument == "--focal") {
            ++i;
        } else if (argument != "--cold") {
            paths.push_back(argument);
        }
    }
    if (paths.empty()) {
        fmt::print(stderr, "usage: bench_textbook_orb --focal PIXELS [--cold] DATASET.xml FRAME...\n");
        return 2;
    }
    Result<vision::DatasetDescription> dataset = vision::ReadDatasetDescription(paths[0]);
    if (!dataset) {
        fmt::print(stderr, "{}\n", dataset.Error());
        return 1;
    }
    // On one thread, as korvel-track runs.
    cv::setNumThreads(1);
    const cv::Ptr<cv::ORB> orb = cv::ORB::create(1000);
    std::vector<Target> targets;
    for (const vision::TargetDescription& description : dataset->targets) {
        if (description.kind != vision::TargetKind::Image) {
            continue;
        }
        const cv::Mat grey = ReadGrey(description.file.string());
        Target target{description.name, grey.size(), {}, {}};
        orb->detectAndCompute(grey, cv::noArray(), target.keypoints, target.descriptors);
        targets.push_back(std::move(target));
    }
    const cv::BFMatcher matcher(cv::NORM_HAMMING);
    for (std::size_t i = 1; i < paths.size(); ++i) {
        const cv::Mat frame = ReadGrey(paths[i]);
        // Started after the frame is read and decoded, so the time covers finding features,
        // matching and fitting over the whole target list, but no file access.
        const auto start = std::chrono::steady_clock::now();
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        orb->detectAndCompute(frame, cv::noArray(), keypoints, descriptors);
        // Points into targets, which must not grow or be reordered while this is in use.
        const Target* best = nullptr;
        int bestInliers = 0;
        cv::Mat bestH;
        for (const Target& target : targets) {
            if (descriptors.empty() || target.descriptors.empty()) {
                continue;
            }
            std::vector<std::vector<cv::DMatch>> pairs;
            // The target is the query side and the frame the train side, so below queryIdx indexes
            // the target's keypoints and trainIdx the frame's.
            matcher.knnMatch(target.descriptors, descriptors, pairs, 2);
            std::vector<cv::Point2f> from, to;
            for (const auto& pair : pairs) {
                // Keeps a match only if it clearly beats the runner-up: distances 30 and 50 pass,
                // as 30 < 37.5, but 30 and 38 fail against 28.5. A frame with a single descriptor
                // yields no runner-up, hence the size check.
                if (pair.size() == 2 && pair[0].distance < 0.75f * pair[1].distance) {
                    from.push_back(target.keypoints[pair[0].queryIdx].pt);
                    to.push_back(keypoints[pair[0].trainIdx].pt);
                }
            }
            // Fewer matches could never reach the ten inliers asked for below, and findHomography
            // needs at least four points.
            if (from.size() < 10) {
                continue;
            }
            std::vector<uchar> mask;
            const cv::Mat H = cv::findHomography(from, to, cv::RANSAC, 5.0, mask);
            const int inliers = H.empty() ? 0 : cv::countNonZero(mask);
            // The strict comparison leaves a tie with the target listed first.
            if (inliers >= 10 && inliers > bestInliers) {
                best = &target;
                bestInliers = inliers;
                bestH = H;
            }
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Score.cpp reads a null target as no answer, and looks frames up by the exact path text
        // printed here.
        if (best == nullptr) {
            fmt::print("{{\"frame\": \"{}\", \"ms\": {:.3f}, \"target\": null, \"corners\": null}}\n",
                       paths[i], ms);
            continue;
        }
        // Whole coordinates are pixel centres, so the picture's edges lie half a pixel further
        // out: a width of 640 runs from -0.5 to 639.5. Score.cpp compares corners by index, so
        // their order, clockwise from the top left, matters.
        const float w = best->size.width - 0.5f, h = best->size.height - 0.5f;
        std::vector<cv::Point2f> corners{{-0.5f, -0.5f}, {w, -0.5f}, {w, h}, {-0.5f, h}}, seen;
        cv::perspectiveTransform(corners, seen, bestH);
        fmt::print("{{\"frame\": \"{}\", \"ms\": {:.3f}, \"target\": \"{}\", \"corners\": [[{:.3f}, {:.3f}], "
                   "[{:.3f}, "
                   "{:.3f}], [{:.3f}, {:.3f}], [{:.3f}, {:.3f}]]}}\n",
                   paths[i], ms, best->name, seen[0].x, seen[0].y, seen[1].x, seen[1].y, seen[2].x, seen[2].y,
                   seen[3].x, seen[3].y);
    }
    return 0;
}
