#include "platform/phone/MotionSensors.h"

#include "base/Statics.h"

#include <cmath>

namespace korvel {

namespace MotionSensors {
namespace {
// The gyroscope's reference frame as the app's gyro camera turns it into the gyro world.
Quaternion Before() {
    return Euler(-90, 0, 0) * Euler(90, 180, 0);
}
Quaternion After() {
    return AngleAxis(180, {0, 0, 1});
}
} // namespace

Quaternion GyroWorldFromWorld() {
    // A half turn about the diagonal of +Y and +Z: up becomes +Z, ahead +Y, right -X.
    return Euler(-90, 180, 0);
}

MotionState& State() {
    return Static<MotionState>();
}
Vector3 Acceleration() {
    return State().gravity + State().userAcceleration;
}
DeviceOrientation Orientation() {
    return State().orientation;
}

Quaternion CameraRotationFromAttitude(Quaternion attitude) {
    return glm::normalize(glm::inverse(GyroWorldFromWorld()) * Before() * attitude * After());
}

Quaternion AttitudeFromCameraRotation(Quaternion cameraRotation) {
    return glm::normalize(glm::inverse(Before()) * GyroWorldFromWorld() * cameraRotation *
                          glm::inverse(After()));
}

Vector3 GravityFromCameraRotation(Quaternion cameraRotation) {
    // The camera's frame is the device's with Z mirrored (out of the back, not the screen).
    const Vector3 inCamera = glm::inverse(cameraRotation) * Vector3(0, -1, 0);
    return {inCamera.x, inCamera.y, -inCamera.z};
}

DeviceOrientation OrientationFromGravity(Vector3 gravity) {
    if (glm::length(gravity) < 1e-3f) {
        return DeviceOrientation::Unknown;
    }
    const Vector3 g = glm::normalize(gravity);
    if (g.z < -0.7f) {
        return DeviceOrientation::FaceUp;
    }
    if (g.z > 0.7f) {
        return DeviceOrientation::FaceDown;
    }
    if (std::abs(g.y) >= std::abs(g.x)) {
        return g.y < 0 ? DeviceOrientation::Portrait : DeviceOrientation::PortraitUpsideDown;
    }
    return g.x < 0 ? DeviceOrientation::LandscapeLeft : DeviceOrientation::LandscapeRight;
}
} // namespace MotionSensors

namespace Gyroscope {
namespace {
bool Reporting() {
    const MotionState& state = MotionSensors::State();
    return state.gyroscopeAvailable && state.gyroscopeEnabled;
}
} // namespace
bool Available() {
    return MotionSensors::State().gyroscopeAvailable;
}
bool Enabled() {
    return MotionSensors::State().gyroscopeEnabled;
}
void SetEnabled(bool enabled) {
    MotionSensors::State().gyroscopeEnabled = enabled;
}
Quaternion Attitude() {
    return Reporting() ? MotionSensors::State().attitude : Identity();
}
Vector3 RotationRate() {
    return Reporting() ? MotionSensors::State().rotationRate : Vector3(0);
}
Vector3 RotationRateUnbiased() {
    return Reporting() ? MotionSensors::State().rotationRateUnbiased : Vector3(0);
}
Vector3 Gravity() {
    return Reporting() ? MotionSensors::State().gravity : Vector3(0);
}
Vector3 UserAcceleration() {
    return Reporting() ? MotionSensors::State().userAcceleration : Vector3(0);
}
} // namespace Gyroscope

} // namespace korvel
