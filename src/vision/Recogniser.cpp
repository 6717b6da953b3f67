/*
 * Finds the best-matching image target in a single picture and works out its pose and, if need be,
 * the focal length. Add and AddDataset append models and mark the detector's index stale; the next
 * Recognise hands the models to the detector before it detects. Recognise keeps the detection with
 * the highest agreement and, when no focal length was given, tries others around the implied one
 * and keeps whichever aligns with the lowest residual. One lock guards the models, the detector
 * and the stale flag, and is held through the whole recognition.
 */
#include "vision/Recogniser.h"

#include "vision/internal/Convention.h"
#include "vision/internal/DatasetLoader.h"
#include "vision/internal/Detector.h"

#include <fmt/core.h>
#include <opencv2/calib3d.hpp>

#include <mutex>

namespace korvel::vision {

// The lock, detector and flag are mutable because Recognise is const yet locks, indexes on demand
// and runs the detector.
struct Recogniser::State {
    mutable std::mutex lock;
    std::vector<std::shared_ptr<const TargetModel>> models;
    mutable Detector detector;
    // False whenever `models` has changed since the detector last received them, so a run of Add
    // calls costs one indexing, paid by the next Recognise.
    mutable bool indexed = false;
};

Recogniser::Recogniser() : state(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to destroy it.
Recogniser::~Recogniser() = default;

Status Recogniser::Add(const std::string& name, std::string_view picture, float width) {
    Result<cv::Mat> grey = DecodeGrey(picture, name);
    if (!grey) {
        return Failure{grey.Error()};
    }
    // Decoding and building happen before the lock is taken, so a slow picture does not hold up a
    // recognition under way. The first argument, a dataset name, is empty because this target
    // belongs to none.
    Result<std::shared_ptr<TargetModel>> model = BuildImageModel("", name, *grey, width);
    if (!model) {
        return Failure{fmt::format("{}: {}", name, model.Error())};
    }
    const std::scoped_lock guard(state->lock);
    state->models.push_back(std::move(*model));
    state->indexed = false;
    return {};
}

Result<std::vector<std::string>> Recogniser::AddDataset(const std::filesystem::path& description) {
    Result<LoadedDataset> dataset = LoadDataset(description);
    if (!dataset) {
        return Failure{dataset.Error()};
    }
    std::vector<std::string> names;
    const std::scoped_lock guard(state->lock);
    for (auto& model : dataset->models) {
        // Models of other kinds are dropped here, so the returned names are just those that can be
        // recognised.
        if (model->kind == TargetKind::Image) {
            names.push_back(model->name);
            state->models.push_back(model);
        }
    }
    state->indexed = false;
    return names;
}

Result<std::optional<Recognition>> Recogniser::Recognise(std::string_view picture,
                                                         std::optional<float> focal) const {
    Result<cv::Mat> grey = DecodeGrey(picture, "the query picture");
    if (!grey) {
        return Failure{grey.Error()};
    }
    const std::scoped_lock guard(state->lock);
    if (!state->indexed) {
        state->detector.SetModels(state->models);
        state->indexed = true;
    }
    // Without a focal length, a normal lens (about 55 degrees across the longer side) stands in
    // where the view's perspective does not tell.
    const float guess = focal.value_or(0.95f * static_cast<float>(std::max(grey->cols, grey->rows)));
    // For a 1280 by 960 picture without a focal length the guess is 0.95 * 1280 = 1216 pixels,
    // with the optical centre in the middle of the picture.
    const Intrinsics intrinsics = Intrinsics::From(CameraIntrinsics::Centred(grey->cols, grey->rows, guess));
    const FramePyramid pyramid = FramePyramid::Build(*grey, 4);
    // The last argument says that the focal length is only a guess. A detection carries its own
    // intrinsics, which is why the code below reads them from `best` and not from `intrinsics`.
    const std::vector<Detection> detections =
        state->detector.Detect(pyramid, intrinsics, {}, !focal.has_value());
    if (detections.empty()) {
        // Finding nothing is a success with an empty value; failure is kept for a picture that
        // cannot be decoded.
        return std::optional<Recognition>();
    }
    const Detection* best = &detections.front();
    for (const Detection& detection : detections) {
        // The strict comparison keeps the earlier detection on a tie.
        if (detection.alignment.agreement > best->alignment.agreement) {
            best = &detection;
        }
    }
    RigidPose pose = best->alignment.pose;
    Intrinsics camera = best->intrinsics;
    if (!focal) {
        // The focal length the fit implied is rough: the one under which the picture aligns best.
        TargetResult first;
        // The corners of this first fit stay fixed as the measured points while the focal length
        // varies. They pair with the model's corners by index, so both must keep the same order.
        Describe(*best->model, pose, camera, first);
        const std::vector<cv::Point3d> objects(best->model->corners.begin(), best->model->corners.end());
        std::vector<cv::Point2d> corners;
        for (const Vector2& corner : first.corners) {
            corners.emplace_back(corner.x, corner.y);
        }
        double bestResidual = best->alignment.residual;
        const double found = camera.fx;
        // The factors apply to the focal length first found, not to the best so far: from 1000 the
        // trials run from 700 to 1400. The factor 1 is absent because that fit is the one to beat.
        for (const double scale : {0.7, 0.8, 0.9, 0.95, 1.05, 1.12, 1.25, 1.4}) {
            Intrinsics trial = camera;
            trial.fx = trial.fy = found * scale;
            cv::Vec3d rvec, tvec;
            // A changed focal length needs a changed pose to put the corners in the same place, so
            // the pose is solved anew for each trial. The IPPE method needs coplanar points, which
            // a flat print gives.
            if (!cv::solvePnP(objects, corners, trial.Matrix(), cv::noArray(), rvec, tvec, false,
                              cv::SOLVEPNP_IPPE)) {
                continue;
            }
            const Alignment alignment =
                Align(*best->model, pyramid, trial, {RotationFromVector(rvec), tvec}, 1, true);
            // Pose and camera are replaced together, since a pose holds only under the focal
            // length it was solved for.
            if (Acceptable(alignment) && alignment.residual < bestResidual) {
                bestResidual = alignment.residual;
                pose = alignment.pose;
                camera = trial;
            }
        }
    }
    TargetResult result;
    // Described again because the trials may have replaced both the pose and the camera since
    // `first`.
    Describe(*best->model, pose, camera, result);
    Recognition recognition;
    recognition.target = best->model->name;
    recognition.corners = result.corners;
    recognition.pictureFromTarget = result.frameFromPicture;
    recognition.cameraFromTarget = result.cameraFromTarget;
    recognition.focal = static_cast<float>(camera.fx);
    return std::optional(recognition);
}

} // namespace korvel::vision
