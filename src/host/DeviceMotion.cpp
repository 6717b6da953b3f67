/*
 * Keeps a pose in degrees and derives a full set of sensor readings from it. Turn, ToggleLandscape
 * and SetPose only change the pose; Write, called once a frame, turns it into readings and
 * compares it with the rotation of the previous call for the turning rate.
 */
#include "host/DeviceMotion.h"

#include <cmath>

namespace korvel {

Quaternion DeviceMotion::CameraRotation() const {
    return Euler(pose.pitch, pose.yaw, pose.roll);
}

void DeviceMotion::Turn(Vector3 degreesPerSecond, float seconds) {
    pose.yaw = Mathf::Repeat(pose.yaw + degreesPerSecond.x * seconds, 360);
    pose.pitch = Mathf::Clamp(pose.pitch + degreesPerSecond.y * seconds, -90, 90);
    // Shifting by 180 around the wrap keeps roll in [-180, 180): 170 plus a turn of 20 gives -170.
    // ToggleLandscape relies on this when it compares the size of the roll.
    pose.roll = Mathf::Repeat(pose.roll + degreesPerSecond.z * seconds + 180, 360) - 180;
}

void DeviceMotion::ToggleLandscape() {
    pose.roll = std::abs(pose.roll) > 45 ? 0.0f : 90.0f;
}

void DeviceMotion::Write(MotionState& state, float seconds, bool gyroscopeAvailable) {
    const Quaternion rotation = CameraRotation();
    state.gyroscopeAvailable = gyroscopeAvailable;
    state.attitude = MotionSensors::AttitudeFromCameraRotation(rotation);
    state.gravity = MotionSensors::GravityFromCameraRotation(rotation);
    state.userAcceleration = Vector3(0);
    state.orientation = MotionSensors::OrientationFromGravity(state.gravity);

    Vector3 rate(0);
    // The first call has nothing to compare with and a zero time cannot be divided by; both report
    // no rotation.
    if (hasLast && seconds > 0) {
        // The turn since the last frame in the camera's own (left-handed) axes ...
        Quaternion delta = glm::inverse(lastRotation) * rotation;
        // A quaternion and its negative are the same rotation; a positive w picks the shorter way
        // round.
        if (delta.w < 0) {
            delta = -delta;
        }
        // Rounding can push w just above 1, where acos would give NaN.
        const float angle = 2 * std::acos(std::min(1.0f, delta.w));
        const float sine = std::sqrt(std::max(0.0f, 1 - delta.w * delta.w));
        // With almost no turn the axis is undefined and the division below would blow up.
        // Otherwise a turn of 0.1 radians in 0.02 seconds reports 5 radians a second.
        if (angle > 1e-6f && sine > 1e-6f) {
            const Vector3 axis = Vector3(delta.x, delta.y, delta.z) / sine;
            const Vector3 inCamera = axis * (angle / seconds);
            // ... as the device's right-handed sensor reports it: Z mirrored, which turns the
            // sense of rotation about the other two.
            rate = {-inCamera.x, -inCamera.y, inCamera.z};
        }
    }
    state.rotationRate = rate;
    state.rotationRateUnbiased = rate;
    lastRotation = rotation;
    hasLast = true;
}

} // namespace korvel
