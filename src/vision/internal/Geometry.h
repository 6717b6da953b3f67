#pragma once

// Private to the vision layer. Internally poses use the computer-vision convention: camera x to
// the right, y down, z forward; a target's x to the right of the print, y toward its bottom edge
// and z into it (right-handed). Convention.cpp turns them into the engine's axes.

#include "vision/Types.h"

#include <opencv2/core.hpp>

#include <array>

namespace korvel::vision {

struct RigidPose {
    cv::Matx33d rotation = cv::Matx33d::eye();
    cv::Vec3d translation{0, 0, 1};

    cv::Point3d Apply(const cv::Point3d& point) const {
        const cv::Vec3d p = rotation * cv::Vec3d(point.x, point.y, point.z) + translation;
        return {p[0], p[1], p[2]};
    }
    /// This pose followed by `delta` applied in the camera's frame: delta * this.
    RigidPose ThenInCamera(const RigidPose& delta) const {
        return {delta.rotation * rotation, delta.rotation * translation + delta.translation};
    }
    RigidPose Inverse() const {
        const cv::Matx33d inverse = rotation.t();
        return {inverse, -(inverse * translation)};
    }
};

/// The rotation exp([omega]x) (Rodrigues).
cv::Matx33d RotationFromVector(const cv::Vec3d& omega);
/// The motion from `from` to `to` expressed in the camera: to = delta * from.
RigidPose CameraMotion(const RigidPose& from, const RigidPose& to);
/// `pose` moved on by `fraction` of `motion` (a fraction of its rotation angle and translation).
RigidPose Extrapolate(const RigidPose& pose, const RigidPose& motion, double fraction);

struct Intrinsics {
    double fx = 1, fy = 1, cx = 0, cy = 0;

    cv::Point2d Project(const cv::Point3d& p) const { return {fx * p.x / p.z + cx, fy * p.y / p.z + cy}; }
    /// The same camera on pyramid level `level`: each level halves the size, and its pixel x sits
    /// where the finer level's 2x does (as cv::pyrDown filters).
    Intrinsics AtLevel(int level) const {
        const double s = 1.0 / (1 << level);
        return {fx * s, fy * s, cx * s, cy * s};
    }
    cv::Matx33d Matrix() const { return {fx, 0, cx, 0, fy, cy, 0, 0, 1}; }
    static Intrinsics From(const CameraIntrinsics& camera) {
        return {camera.focalX, camera.focalY, camera.principalX, camera.principalY};
    }
};

/// The shape a target's picture lies on, and where each picture pixel lands on it.
class Surface {
public:
    /// A flat print of `width` x `height` metres covered by a `pictureWidth` x `pictureHeight` picture.
    static Surface Plane(double width, double height, int pictureWidth, int pictureHeight);
    /// A cylinder or cone `side` metres long whose label picture wraps round it, centred on the
    /// front, `labelAngle` radians wide (2 pi for a label that goes all the way round).
    static Surface Cylinder(double side, double topDiameter, double bottomDiameter, double labelAngle,
                            int pictureWidth, int pictureHeight);

    bool IsPlane() const { return plane; }
    /// The point under picture pixel (u, v), pixel centres on whole numbers.
    cv::Point3d PointAt(double u, double v) const;
    /// The outward normal there.
    cv::Point3d NormalAt(double u, double v) const;
    /// The outward normal at a point of the surface.
    cv::Point3d NormalAtPoint(const cv::Point3d& point) const;
    /// Whether `point` (in the camera's frame) with `normal` faces the camera enough to be seen.
    static bool Faces(const cv::Point3d& point, const cv::Point3d& normal, double minimumCosine = 0.2);

    int PictureWidth() const { return pictureWidth; }
    int PictureHeight() const { return pictureHeight; }
    /// Metres a picture pixel covers (along the picture's rows, at mid-height for a cone).
    double MetresPerPixel() const { return metresPerPixel; }
    /// For a plane: target point (x, y, 0) = this * (u, v, 1).
    cv::Matx33d PlaneFromPicture() const;

    double topRadius = 0, bottomRadius = 0, height = 0, labelAngle = 0;

private:
    bool plane = true;
    int pictureWidth = 1, pictureHeight = 1;
    double width = 0, planeHeight = 0, metresPerPixel = 0;
};

} // namespace korvel::vision
