/*
 * Converts poses between the tracker's internal axes and the engine's by multiplying with two
 * fixed axis changes, one on the camera side and one on the target side. Describe builds on this
 * to fill in a result, projecting the corners with the internal pose.
 */
#include "vision/internal/Convention.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace korvel::vision {
namespace {

// Camera: the engine's y is up where the internal one is down. Target: the engine's Y (out of the
// print) is the internal -z, its Z (to the top edge) the internal -y.
const cv::Matx33d CameraFlip(1, 0, 0, 0, -1, 0, 0, 0, 1);
// Both matrices are mirrorings and their own inverses. Applied together they cancel to a proper
// rotation, which the quaternion conversion needs; changing the sign of just one would break it.
const cv::Matx33d TargetAxes(1, 0, 0, 0, 0, -1, 0, -1, 0);

} // namespace

Pose ToEnginePose(const RigidPose& pose) {
    const cv::Matx33d rotation = CameraFlip * pose.rotation * TargetAxes.t();
    glm::mat3 matrix;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            matrix[column][row] = static_cast<float>(rotation(row, column));
        }
    }
    // Only the camera side matters here, since both target frames share one origin: (0, 0.1, 1)
    // becomes (0, -0.1, 1).
    const cv::Vec3d t = CameraFlip * pose.translation;
    return {glm::normalize(glm::quat_cast(matrix)),
            Vector3(static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2]))};
}

RigidPose FromEnginePose(const Pose& pose) {
    const glm::mat3 matrix = glm::mat3_cast(pose.rotation);
    cv::Matx33d rotation;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            rotation(row, column) = matrix[column][row];
        }
    }
    return {CameraFlip * rotation * TargetAxes,
            CameraFlip * cv::Vec3d(pose.translation.x, pose.translation.y, pose.translation.z)};
}

void Describe(const TargetModel& model, const RigidPose& pose, const Intrinsics& intrinsics,
              TargetResult& result) {
    result.cameraFromTarget = ToEnginePose(pose);
    for (int i = 0; i < 4; ++i) {
        const cv::Point2d corner = intrinsics.Project(pose.Apply(model.corners[i]));
        result.corners[i] = {static_cast<float>(corner.x), static_cast<float>(corner.y)};
    }
    result.frameFromPicture = {};
    if (model.surface.IsPlane()) {
        const cv::Matx33d& R = pose.rotation;
        // Points on the plane have z = 0, so the rotation's third column drops out and a 3 x 3
        // homography remains.
        const cv::Matx33d planeToCamera(R(0, 0), R(0, 1), pose.translation[0], R(1, 0), R(1, 1),
                                        pose.translation[1], R(2, 0), R(2, 1), pose.translation[2]);
        cv::Matx33d H = intrinsics.Matrix() * planeToCamera * model.surface.PlaneFromPicture() *
                        model.surfaceFromReported;
        H *= 1.0 / H(2, 2);
        for (int i = 0; i < 9; ++i) {
            result.frameFromPicture[i] = H.val[i];
        }
    }
}

} // namespace korvel::vision
