/*
 * Gives the app a view of what the host reports about AR and passes install requests back as a
 * count. The getters read one shared ArServiceState, so they answer with whatever was written
 * there last.
 */
#include "platform/phone/ArService.h"

#include "base/Statics.h"

namespace korvel {

const char* ArAvailabilityName(ArAvailability availability) {
    switch (availability) {
    case ArAvailability::SupportedInstalled:
        return "SUPPORTED_INSTALLED";
    case ArAvailability::SupportedNotInstalled:
        return "SUPPORTED_NOT_INSTALLED";
    case ArAvailability::SupportedApkTooOld:
        return "SUPPORTED_APK_TOO_OLD";
    case ArAvailability::UnknownChecking:
        return "UNKNOWN_CHECKING";
    case ArAvailability::UnknownError:
        return "UNKNOWN_ERROR";
    case ArAvailability::UnknownTimedOut:
        return "UNKNOWN_TIMED_OUT";
    case ArAvailability::UnsupportedDeviceNotCapable:
        return "UNSUPPORTED_DEVICE_NOT_CAPABLE";
    }
    // Reached for a value outside the enumerators, such as a 7 cast to the enum; without a
    // default, compilers can warn about a case left out.
    return "UNKNOWN_ERROR";
}

namespace ArService {
ArServiceState& State() {
    return Static<ArServiceState>();
}
ArAvailability Availability() {
    return State().availability;
}
void RequestInstall() {
    ++State().installRequests;
}
bool Tracking() {
    return State().tracking;
}
Vector3 CameraPosition() {
    return State().cameraPosition;
}
Quaternion CameraRotation() {
    return State().cameraRotation;
}
const std::vector<DetectedPlane>& Planes() {
    return State().planes;
}
} // namespace ArService
} // namespace korvel
