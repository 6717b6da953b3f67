#pragma once

#include <optional>

namespace korvel {

enum class LocationStatus { Stopped, Initializing, Running, Failed };

/// One position fix of the location service.
struct LocationFix {
    /// Degrees, WGS 84.
    double latitude = 0;
    double longitude = 0;
    /// Metres above sea level.
    double altitude = 0;
    /// Metres.
    float horizontalAccuracy = 0;
    float verticalAccuracy = 0;
    /// Unix seconds of the fix.
    double timestamp = 0;
};

struct LocationState {
    /// Whether location services are switched on on the device.
    bool enabledByUser = false;
    LocationStatus status = LocationStatus::Stopped;
    std::optional<LocationFix> lastFix;
    /// Asked for by the app: whether it wants the service running, and how precisely (metres).
    bool wanted = false;
    float desiredAccuracy = 10;
    float updateDistance = 10;
};

/// The location service. It needs the location permission: without it, starting fails.
/// Per engine, main thread only.
namespace Location {
bool IsEnabledByUser();
/// Starts the service; the status goes Initializing, then Running (with a fix) or Failed.
void Start(float desiredAccuracyMetres = 10, float updateDistanceMetres = 10);
void Stop();
LocationStatus Status();
/// The latest fix; none before the first.
std::optional<LocationFix> LastFix();

/// The state itself: the host runs the service and writes status and fixes.
LocationState& State();
} // namespace Location
} // namespace korvel
