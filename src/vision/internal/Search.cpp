/*
 * Finds the catalogue's targets in one frame, pictures through the feature detector and tags
 * through the marker finder, and returns each with a pose. Search first makes sure the index
 * matches the catalogue's version, then runs both finders side by side and joins them before
 * handling tags. Tag models come from a cache shared under a lock.
 */
#include "vision/internal/Search.h"

#include <opencv2/calib3d.hpp>

#include <future>

namespace korvel::vision {
namespace {

/// Pixels a bit of a marker's drawn picture takes.
constexpr int MarkerCell = 16;

} // namespace

std::shared_ptr<const TargetModel> MarkerModels::Get(const MarkerTarget& target, int id) {
    const std::scoped_lock guard(lock);
    auto& model = models[{target.dataset, target.name, id}];
    // A new key starts as null and is built under the lock, so two threads meeting the same tag
    // get one model.
    if (!model) {
        double blackFraction = 1;
        const cv::Mat picture = MarkerFinder::Picture(id, MarkerCell, &blackFraction);
        model = BuildMarkerModel(target.dataset, target.name, id, picture, blackFraction, target.width);
    }
    return model;
}

void Searcher::Prepare(const Catalogue& catalogue) {
    if (version != catalogue.version) {
        detector.SetModels(catalogue.models);
        version = catalogue.version;
    }
}

std::vector<Found> Searcher::Search(const Catalogue& catalogue, MarkerModels& markerModels,
                                    const FramePyramid& frame, const Intrinsics& intrinsics,
                                    const std::vector<const TargetModel*>& skip) {
    Prepare(catalogue);
    // Tags are looked for beside the pictures, on a thread of their own: each takes about as long.
    std::future<std::vector<MarkerSighting>> sightings;
    if (!catalogue.markers.empty()) {
        // The task borrows the frame and this searcher; the future's destructor waits for it, so
        // neither is left dangling if detection throws.
        sightings = std::async(std::launch::async, [this, &frame] { return markers.Find(frame.levels[0]); });
    }
    std::vector<Found> found;
    for (const Detection& detection : detector.Detect(frame, intrinsics, skip)) {
        found.push_back({detection.model, detection.alignment.pose});
    }
    if (catalogue.markers.empty()) {
        return found;
    }
    // Every tag belongs to the first active marker target: its id tells the instances apart.
    const MarkerTarget& target = catalogue.markers.front();
    for (const MarkerSighting& sighting : sightings.get()) {
        std::shared_ptr<const TargetModel> model = markerModels.Get(target, sighting.id);
        if (std::find(skip.begin(), skip.end(), model.get()) != skip.end()) {
            continue;
        }
        // Both corner lists run top-left, top-right, bottom-right, bottom-left; the pose solver
        // relies on that pairing.
        std::vector<cv::Point3d> objects(model->corners.begin(), model->corners.end());
        std::vector<cv::Point2d> images(sighting.corners.begin(), sighting.corners.end());
        cv::Vec3d rvec, tvec;
        if (!cv::solvePnP(objects, images, intrinsics.Matrix(), cv::noArray(), rvec, tvec, false,
                          cv::SOLVEPNP_IPPE) ||
            tvec[2] <= 0) {
            continue;
        }
        RigidPose pose{RotationFromVector(rvec), tvec};
        // Four corners already give a close pose, so the level passed on is never above 1.
        const int coarsest =
            std::min(1, LevelForSize(*model, pose, intrinsics, 60, static_cast<int>(frame.levels.size())));
        const Alignment refined = Align(*model, frame, intrinsics, pose, coarsest);
        // A tag whose refinement is not acceptable is still reported, with its corner pose.
        if (Acceptable(refined)) {
            pose = refined.pose;
        }
        found.push_back({model, pose});
    }
    return found;
}

} // namespace korvel::vision
