/*
 * Holds the pose arithmetic and the shape of targets, mapping picture pixels to points and normals
 * on a plane or a conical label. The target's origin is the middle of the shape, y runs down the
 * picture, and the middle of the picture faces -z.
 */
#include "vision/internal/Geometry.h"

#include <opencv2/calib3d.hpp>

#include <cmath>

namespace korvel::vision {

cv::Matx33d RotationFromVector(const cv::Vec3d& omega) {
    cv::Matx33d rotation;
    cv::Rodrigues(omega, rotation);
    return rotation;
}

// The motion that, applied after `from`, gives `to`: its rotation undoes the old one first, and
// the translation is what remains.
RigidPose CameraMotion(const RigidPose& from, const RigidPose& to) {
    const cv::Matx33d rotation = to.rotation * from.rotation.t();
    return {rotation, to.translation - rotation * from.translation};
}

// Scales the rotation as an axis and angle, so half of a 10 degree turn is 5 degrees about the
// same axis; scaling matrix entries would not give a rotation.
RigidPose Extrapolate(const RigidPose& pose, const RigidPose& motion, double fraction) {
    cv::Vec3d omega;
    cv::Rodrigues(motion.rotation, omega);
    const RigidPose scaled{RotationFromVector(omega * fraction), motion.translation * fraction};
    return pose.ThenInCamera(scaled);
}

Surface Surface::Plane(double width, double height, int pictureWidth, int pictureHeight) {
    Surface surface;
    surface.plane = true;
    surface.width = width;
    surface.planeHeight = height;
    surface.pictureWidth = pictureWidth;
    surface.pictureHeight = pictureHeight;
    surface.metresPerPixel = width / pictureWidth;
    return surface;
}

// `side` is the slanted length, so the upright height follows from Pythagoras: side 10 with
// diameters 6 and 18 gives sqrt(100 - 36) = 8. The lower limit keeps the root real and the height
// above zero.
Surface Surface::Cylinder(double side, double topDiameter, double bottomDiameter, double labelAngle,
                          int pictureWidth, int pictureHeight) {
    Surface surface;
    surface.plane = false;
    surface.topRadius = topDiameter / 2;
    surface.bottomRadius = bottomDiameter / 2;
    const double slope = surface.bottomRadius - surface.topRadius;
    surface.height = std::sqrt(std::max(side * side - slope * slope, 1e-12));
    surface.labelAngle = labelAngle;
    surface.pictureWidth = pictureWidth;
    surface.pictureHeight = pictureHeight;
    surface.metresPerPixel = labelAngle * (surface.topRadius + surface.bottomRadius) / 2 / pictureWidth;
    return surface;
}

// Adding 0.5 addresses pixel centres. On a cone the radius runs linearly from top to bottom and
// the angle is zero at the middle column.
cv::Point3d Surface::PointAt(double u, double v) const {
    if (plane) {
        return {(u + 0.5) / pictureWidth * width - width / 2,
                (v + 0.5) / pictureHeight * planeHeight - planeHeight / 2, 0};
    }
    const double s = (v + 0.5) / pictureHeight;
    const double radius = topRadius + (bottomRadius - topRadius) * s;
    const double angle = ((u + 0.5) / pictureWidth - 0.5) * labelAngle;
    return {radius * std::sin(angle), -height / 2 + height * s, -radius * std::cos(angle)};
}

cv::Point3d Surface::NormalAt(double u, double /*v*/) const {
    if (plane) {
        return {0, 0, -1};
    }
    const double angle = ((u + 0.5) / pictureWidth - 0.5) * labelAngle;
    // The y part tilts the normal by the difference in radius; it is zero for a true cylinder.
    const cv::Point3d normal(height * std::sin(angle), -(bottomRadius - topRadius),
                             -height * std::cos(angle));
    return normal / std::sqrt(normal.dot(normal));
}

cv::Point3d Surface::NormalAtPoint(const cv::Point3d& point) const {
    if (plane) {
        return {0, 0, -1};
    }
    // The same normal as NormalAt, with the angle taken from the point itself; the limit avoids
    // dividing by zero on the axis.
    const double radius = std::max(std::hypot(point.x, point.z), 1e-12);
    const cv::Point3d normal(height * point.x / radius, -(bottomRadius - topRadius),
                             height * point.z / radius);
    return normal / std::sqrt(normal.dot(normal));
}

// Expects camera coordinates, with the camera at the origin. A surface seen head on gives a cosine
// of 1, one seen edge on gives 0.
bool Surface::Faces(const cv::Point3d& point, const cv::Point3d& normal, double minimumCosine) {
    const double distance = std::sqrt(point.dot(point));
    return distance > 0 && -normal.dot(point) / distance > minimumCosine;
}

// The plane case of PointAt as a matrix, so the two must change together. Cylinder does not set
// the sizes it reads.
cv::Matx33d Surface::PlaneFromPicture() const {
    const double sx = width / pictureWidth, sy = planeHeight / pictureHeight;
    return {sx, 0, (0.5 * sx) - width / 2, 0, sy, (0.5 * sy) - planeHeight / 2, 0, 0, 1};
}

} // namespace korvel::vision
