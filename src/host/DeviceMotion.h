#pragma once

#include "base/Maths.h"
#include "platform/phone/MotionSensors.h"

namespace korvel {

/// The phone's pose as the desktop's keys turn it, and the sensor readings that follow from it.
/// The pose is the back camera's rotation in the engine's gravity-aligned world: yaw about +Y,
/// then pitch about the camera's X, then roll about its Z (degrees). At rest it is held upright
/// in portrait, looking along +Z.
class DeviceMotion {
public:
    struct Pose {
        float yaw = 0;
        float pitch = 0;
        /// +90 turns the phone's top to the left (landscape left).
        float roll = 0;
    };

    const Pose& GetPose() const { return pose; }
    void SetPose(const Pose& newPose) { pose = newPose; }
    Quaternion CameraRotation() const;

    /// Turns by rates in degrees per second (yaw, pitch, roll) for `seconds`.
    void Turn(Vector3 degreesPerSecond, float seconds);
    /// Turns the phone a quarter between portrait and landscape left.
    void ToggleLandscape();

    /// The readings for the frame that ends after `seconds`: attitude, rates from the change since
    /// the last call, gravity and orientation. Leaves `gyroscopeEnabled` as the app set it.
    void Write(MotionState& state, float seconds, bool gyroscopeAvailable);

private:
    Pose pose;
    Quaternion lastRotation{1, 0, 0, 0};
    bool hasLast = false;
};

} // namespace korvel
