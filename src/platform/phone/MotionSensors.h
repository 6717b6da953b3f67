#pragma once

#include "base/Maths.h"

namespace korvel {

/// How the device is held, from gravity.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

/// The motion sensors. Vectors are in the device's right-handed frame as phones report it: +X to
/// the right of the screen, +Y to its top, +Z out of the screen towards the viewer.
struct MotionState {
    bool gyroscopeAvailable = false;
    /// Asked for by the app; the gyroscope reports only while enabled.
    bool gyroscopeEnabled = false;
    /// The device's rotation in the sensor's right-handed reference frame.
    /// MotionSensors::CameraRotationFromAttitude gives the engine's rotation of its back camera.
    Quaternion attitude{1, 0, 0, 0};
    /// Radians per second about the device's axes.
    Vector3 rotationRate{0};
    Vector3 rotationRateUnbiased{0};
    /// In units of g; (0, -1, 0) held upright in portrait, (0, 0, -1) lying face up.
    Vector3 gravity{0, -1, 0};
    Vector3 userAcceleration{0};
    DeviceOrientation orientation = DeviceOrientation::Portrait;
};

/// The gyroscope; everything reads as at rest while it is not enabled. Per engine, main thread only.
namespace Gyroscope {
bool Available();
bool Enabled();
void SetEnabled(bool enabled);
Quaternion Attitude();
Vector3 RotationRate();
Vector3 RotationRateUnbiased();
Vector3 Gravity();
Vector3 UserAcceleration();
} // namespace Gyroscope

namespace MotionSensors {
/// The accelerometer: gravity plus the user's acceleration, in g.
Vector3 Acceleration();
DeviceOrientation Orientation();

/// Content around the user (panoramas) lives in the gyro world, whose up is +Z: the gyro camera
/// rig turns the gyroscope's attitude into it, and turns it by swipes about +Z. This rotation
/// takes the engine's gravity-aligned world (+Y up) into it; ahead (+Z) becomes +Y.
Quaternion GyroWorldFromWorld();
/// The engine's rotation (left-handed, +Y up) of the device's back camera for a gyroscope
/// attitude. The gyro camera rig turns the same attitude into the gyro world:
/// Euler(-90, 0, 0) * Euler(90, 180, 0) * attitude * a half turn about +Z.
Quaternion CameraRotationFromAttitude(Quaternion attitude);
Quaternion AttitudeFromCameraRotation(Quaternion cameraRotation);
/// Gravity in the device's frame for a camera rotation in the engine's world.
Vector3 GravityFromCameraRotation(Quaternion cameraRotation);
/// The orientation that gravity in the device's frame shows.
DeviceOrientation OrientationFromGravity(Vector3 gravity);

/// The state itself: the host writes the readings and reads `gyroscopeEnabled`.
MotionState& State();
} // namespace MotionSensors
} // namespace korvel
