#pragma once

// What goes into the tracker and what comes out of it.
//
// Axes. Poses follow the engine's left-handed, +Y-up convention.
// - Camera: looks along +Z, +X to the right and +Y up on the screen; origin at the optical centre.
// - Image and marker targets: origin at the centre of the print, which lies in the target's XZ plane
//   with +X to the right, +Z toward its top edge and +Y out of the print (toward a viewer in front).
// - Cylinder targets: origin on the axis, half-way up; +Z runs along the axis toward the top, +Y
//   points out of the middle of the label picture and +X to its right, so that a flat label would
//   have the axes of an image target.
// Pixels: x to the right and y down from the top-left of the frame, with pixel centres on whole
// numbers. Lengths are metres.

#include "base/Maths.h"

#include <array>
#include <cstdint>
#include <string>

namespace korvel::vision {

/// A pinhole camera without distortion, in pixels of the frame it describes.
struct CameraIntrinsics {
    float focalX = 0;
    float focalY = 0;
    /// Where the optical axis meets the frame (pixel centres on whole numbers).
    float principalX = 0;
    float principalY = 0;

    /// The usual guess for a frame whose camera is unknown: the principal point in the middle.
    static CameraIntrinsics Centred(int width, int height, float focal) {
        return {focal, focal, (width - 1) * 0.5f, (height - 1) * 0.5f};
    }
};

enum class PixelFormat { Grey8, Rgba8 };

/// One camera picture, borrowed: the tracker copies what it keeps before Feed returns.
struct CameraFrame {
    /// Chosen by the caller, increasing; results name the frame their pose was computed from.
    std::uint64_t id = 0;
    int width = 0;
    int height = 0;
    /// Bytes from one row to the next; 0 means tightly packed.
    int stride = 0;
    PixelFormat format = PixelFormat::Grey8;
    const std::uint8_t* pixels = nullptr;
    CameraIntrinsics intrinsics;
};

enum class TargetKind { Image, Marker, Cylinder };

/// A target's state, in the order it goes through them:
/// NotFound -> Detected (the frame it was recognised) -> Tracked (followed from frame to frame) ->
/// Extended (out of sight for a moment: the last pose is held) -> Lost (one frame) -> NotFound.
/// Extended may go back to Tracked. A target always reports Tracked at least once before Lost.
enum class TargetStatus { NotFound, Detected, Tracked, Extended, Lost };

const char* TargetStatusName(TargetStatus status);

/// A rigid transform: a point p in the source frame is rotation * p + translation in the other.
struct Pose {
    Quaternion rotation{1, 0, 0, 0};
    /// Metres.
    Vector3 translation{0};

    Vector3 Apply(Vector3 point) const { return rotation * point + translation; }
};

/// What the tracker knows of one target (one instance of a marker target) after a frame.
struct TargetResult {
    std::string dataset;
    std::string target;
    TargetKind kind = TargetKind::Image;
    /// The tag id of a marker instance; -1 for image and cylinder targets.
    int instance = -1;
    TargetStatus status = TargetStatus::NotFound;
    /// Maps target coordinates to camera coordinates (see the axes above). Meaningful unless
    /// NotFound.
    Pose cameraFromTarget;
    /// The target's corners in the frame: top-left, top-right, bottom-right, bottom-left of the
    /// print. For a cylinder, the ends of its top and bottom diameters across the target's XZ plane.
    std::array<Vector2, 4> corners{};
    /// For image and marker targets: maps picture pixels (u, v, 1) of the target's picture (pixel
    /// centres on whole numbers; for a marker, its black square as 1 x 1) to frame pixels, row-major.
    /// Zero for cylinders.
    std::array<double, 9> frameFromPicture{};
    /// The camera frame the pose was computed from.
    std::uint64_t frameId = 0;
};

} // namespace korvel::vision
