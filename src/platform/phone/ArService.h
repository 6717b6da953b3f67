#pragma once

#include "base/Maths.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvel {

/// The platform AR service's answers to whether it can run here, in the service's own order.
enum class ArAvailability {
    SupportedInstalled = 0,
    SupportedNotInstalled = 1,
    SupportedApkTooOld = 2,
    UnknownChecking = 3,
    UnknownError = 4,
    UnknownTimedOut = 5,
    UnsupportedDeviceNotCapable = 6,
};

/// "SUPPORTED_INSTALLED", ... as the service spells its answers.
const char* ArAvailabilityName(ArAvailability availability);

enum class PlaneAlignment { HorizontalUp, HorizontalDown, Vertical };

/// A flat surface the service has found. Its own frame: origin at `centre`, +Y the normal (up for
/// a floor, into the room for a wall), the surface in its XZ plane.
struct DetectedPlane {
    std::uint64_t id = 0;
    PlaneAlignment alignment = PlaneAlignment::HorizontalUp;
    /// In the service's world, metres.
    Vector3 centre{0};
    Quaternion rotation{1, 0, 0, 0};
    /// The outline in the plane's XZ plane, metres, in order around it.
    std::vector<Vector2> boundary;
};

/// The platform AR service: the device's pose in a gravity-aligned world of its own (left-handed,
/// +Y up, metres, the engine's axes) and the planes found so far.
struct ArServiceState {
    // Reported by the host.
    ArAvailability availability = ArAvailability::UnsupportedDeviceNotCapable;
    /// The back camera's pose is known (the device is being tracked).
    bool tracking = false;
    Vector3 cameraPosition{0};
    Quaternion cameraRotation{1, 0, 0, 0};
    std::vector<DetectedPlane> planes;

    // Asked for by the app.
    int installRequests = 0;
    bool planeDetection = true;
};

/// Per engine, main thread only.
namespace ArService {
ArAvailability Availability();
/// Asks the service to install itself; the answer shows in a later Availability().
void RequestInstall();
bool Tracking();
/// The service's world from the back camera's frame (camera: +Z forward, +Y up).
Vector3 CameraPosition();
Quaternion CameraRotation();
const std::vector<DetectedPlane>& Planes();

/// The state itself: the host writes the pose and planes and reads the requests.
ArServiceState& State();
} // namespace ArService
} // namespace korvel
