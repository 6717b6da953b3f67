#pragma once

// Pictures and camera frames made up for the tracker's tests, rendered straight from poses in the
// engine's axes (see vision/Types.h) without the tracker's own conventions.

#include "vision/Types.h"

#include <opencv2/core.hpp>

#include <array>
#include <filesystem>
#include <string>

namespace korvel::vision::testing {

constexpr int FrameWidth = 640, FrameHeight = 480;
constexpr float Focal = 600;

CameraIntrinsics Camera();

/// A grey picture of random shapes and strokes, different for each seed.
cv::Mat Texture(int width, int height, int seed);

/// Writes `picture` as a PNG file.
void WritePng(const std::filesystem::path& path, const cv::Mat& grey);

/// Where a point in camera coordinates (engine axes) lands in the frame.
cv::Point2d Project(const Vector3& camera);

/// A frame showing `picture` printed `width` metres wide (an image target) at `cameraFromTarget`,
/// over a mid-grey background.
cv::Mat RenderPrint(const cv::Mat& picture, float width, const Pose& cameraFromTarget);
/// The corners of such a print in the frame: top-left, top-right, bottom-right, bottom-left.
std::array<cv::Point2d, 4> PrintCorners(const cv::Mat& picture, float width, const Pose& cameraFromTarget);

/// A frame showing a cylinder `height` metres tall and `diameter` across with `label` wrapped all
/// the way round (its middle facing the target's +Y) at `cameraFromTarget`.
cv::Mat RenderCylinder(const cv::Mat& label, float height, float diameter, const Pose& cameraFromTarget);

/// A pose looking at the target from `distance` metres, tilted back by `tilt` degrees about the
/// target's X axis and turned by `roll` degrees about the view axis.
Pose Facing(float distance, float tilt, float roll, Vector3 offset = Vector3(0));

CameraFrame Frame(const cv::Mat& grey, std::uint64_t id);

/// A fresh empty folder under the system's temporary folder.
std::filesystem::path TemporaryFolder(const std::string& name);

} // namespace korvel::vision::testing
