/*
 * Turns a camera of its own with the phone, or with swipes and arrow keys where there is no
 * gyroscope. OnCreate chooses between the two for the component's lifetime through gyroEnabled and
 * sets the rig's base rotation to match. The camera takes over the main camera tag a frame later,
 * and OnDestroy gives the tag back. GyroCameraSet announces both the start and the end.
 */
#include "core/camera/GyroBasedMovement.h"

#include "base/Statics.h"
#include "contracts/NotificationPopups.h"
#include "core/touch/TouchController.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Input.h"
#include "platform/phone/MotionSensors.h"
#include "platform/phone/Screen.h"
#include "services/localization/Localization.h"

namespace Korvel {
namespace {

struct GyroStatics {
    korvel::Event<bool> gyroCameraSet;
};

/// The gyroscope's turn rate (radians per second) about the axis that is upright on the screen.
float YawRate() {
    const korvel::Vector3 rate = korvel::Gyroscope::RotationRateUnbiased();
    const bool portrait = korvel::Screen::Orientation() == korvel::ScreenOrientation::Portrait;
    // On a portrait screen the upright axis is the device's y, otherwise its x; the other one is
    // kept for a device held sideways to that.
    const float along = portrait ? rate.y : rate.x;
    const float across = portrait ? rate.x : rate.y;
    // The device can be turned while the screen is not. With a portrait screen, a device in
    // LandscapeLeft yields rate.x, and one held upside down yields -rate.y.
    switch (korvel::MotionSensors::Orientation()) {
    case korvel::DeviceOrientation::PortraitUpsideDown:
        return -along;
    case korvel::DeviceOrientation::LandscapeLeft:
        return across;
    case korvel::DeviceOrientation::LandscapeRight:
        return -across;
    default:
        return along;
    }
}

} // namespace

// Static, so listeners can subscribe without having a rig at hand.
korvel::Event<bool>& GyroBasedMovement::GyroCameraSet() {
    return korvel::Static<GyroStatics>().gyroCameraSet;
}

void GyroBasedMovement::OnCreate() {
    cam = gameObject().GetComponentInChildren<korvel::Camera>(true);
    if (korvel::Camera* camera = cam.Get()) {
        camera->FieldOfView = InitialFieldOfView;
    }
    StartTask(setMainCamera());
    if (korvel::Gyroscope::Available()) {
        gyroEnabled = true;
        korvel::Gyroscope::SetEnabled(true);
        // With the camera's own turn below, the gyroscope's frame becomes the gyro world (+Z up).
        transform().SetEulerAngles({-90, 0, 0});
    } else {
        gyroEnabled = false;
        // Half a turn about the gyro world's up, the camera tipped level: it looks along +Y,
        // upright, as a phone at rest would through its gyroscope.
        transform().SetEulerAngles({0, 0, 180});
        if (korvel::Camera* camera = cam.Get()) {
            camera->transform().SetLocalEulerAngles({90, 0, 0});
        }
        if (auto* popups = GetScene().FindObjectOfType<INotificationPopups>(true)) {
            popups->CreateNotificationPopup(Utils::Localization::GetString("Hint.GyroscopeMissing"),
                                            HintSeconds);
        }
        Touch::TouchController::SwipeMoved().Subscribe(this,
                                                       [this](korvel::Vector2 delta) { onSwiped(delta); });
    }
    Touch::TouchController::Pinched().Subscribe(this, [this](float amount) { onPinched(amount); });
    GyroCameraSet().Raise(true);
}

korvel::Task GyroBasedMovement::setMainCamera() {
    auto drawn = korvel::EndOfFrame();
    co_await drawn;
    korvel::Camera* previous = korvel::Camera::Main();
    // The rig's own camera is left out, so mainARCamera only ever holds the camera that OnDestroy
    // has to restore.
    if (previous && previous != cam.Get()) {
        mainARCamera = previous;
        previous->gameObject().SetTag("Untagged");
    }
    if (korvel::Camera* camera = cam.Get()) {
        camera->gameObject().SetTag("MainCamera");
    }
}

void GyroBasedMovement::OnUpdate(float deltaTime) {
    if (gyroEnabled) {
        rotateCamera(deltaTime);
    } else {
        rotateWithKeyboard();
    }
}

void GyroBasedMovement::rotateCamera(float deltaTime) {
    korvel::Camera* camera = cam.Get();
    if (!camera) {
        return;
    }
    korvel::Transform& turned = camera->transform();
    // Read before the attitude overwrites the rotation: the yaw carries on from the last frame,
    // while pitch and roll come fresh from the sensor.
    float yaw = turned.LocalEulerAngles().y;
    // The attitude, a half turn about its own z, then the sensor's frame turned into the rig's.
    const korvel::Quaternion attitude = korvel::Gyroscope::Attitude() * korvel::AngleAxis(180, {0, 0, 1});
    turned.SetLocalRotation(glm::normalize(korvel::Euler(90, 180, 0) * attitude));
    yaw += YawGain * deltaTime * YawRate();
    const korvel::Vector3 now = turned.LocalEulerAngles();
    target = korvel::Euler(now.x, yaw, now.z);
    // The camera now holds the bare sensor rotation, so the blend runs from that towards the
    // target with the carried yaw.
    korvel::Quaternion from = turned.LocalRotation();
    korvel::Quaternion to = target;
    // A quaternion and its negative are the same rotation; flipping the sign when the dot product
    // is negative makes the blend take the short way round.
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    // The clamp keeps a long frame from overshooting: at t = 1 the result is exactly the target.
    const float t = korvel::Mathf::Clamp01(Smoothing * deltaTime);
    // A weighted sum of two unit quaternions is generally shorter than one, hence the normalising.
    turned.SetLocalRotation(glm::normalize(from * (1 - t) + to * t));
}

void GyroBasedMovement::rotateWithKeyboard() {
    korvel::Camera* camera = cam.Get();
    if (!camera) {
        return;
    }
    using korvel::KeyCode;
    // Left is tested first, so it wins when both keys are held.
    const float y = korvel::Input::GetKey(KeyCode::LeftArrow)    ? KeyStep
                    : korvel::Input::GetKey(KeyCode::RightArrow) ? -KeyStep
                                                                 : 0;
    const float x = korvel::Input::GetKey(KeyCode::UpArrow)     ? KeyStep
                    : korvel::Input::GetKey(KeyCode::DownArrow) ? -KeyStep
                                                                : 0;
    camera->transform().Rotate({x, y, 0});
}

void GyroBasedMovement::onPinched(float amount) {
    // The test for a positive amount also guards the division: at a field of view of 60, an amount
    // of 2 gives 30 before clamping, which magnifies the picture.
    if (korvel::Camera* camera = cam.Get(); camera && amount > 0) {
        camera->FieldOfView =
            korvel::Mathf::Clamp(camera->FieldOfView / amount, MinFieldOfView, MaxFieldOfView);
    }
}

void GyroBasedMovement::onSwiped(korvel::Vector2 delta) {
    korvel::Camera* camera = cam.Get();
    if (!camera || !camera->gameObject().ActiveInHierarchy() || gyroEnabled) {
        return;
    }
    // Sideways swipes turn the whole rig about the world's up axis and vertical ones tip only the
    // camera inside it, so the two don't add up to a tilted horizon.
    transform().SetEulerAngles(transform().EulerAngles() + korvel::Vector3(0, 0, -SwipeFactor * delta.x));
    korvel::Transform& turned = camera->transform();
    const korvel::Quaternion before = turned.LocalRotation();
    turned.Rotate({SwipeFactor * delta.y, 0, 0});
    // The pitch stays between straight down and straight up.
    const float pitch = turned.LocalEulerAngles().x;
    // OnCreate starts the pitch at 90, which is level. A step that ends at -5 or 185 is undone as
    // a whole, not cut back to the limit.
    if (pitch < 0 || pitch > 180) {
        turned.SetLocalRotation(before);
    }
}

void GyroBasedMovement::OnDestroy() {
    GyroCameraSet().Raise(false);
    if (korvel::Camera* previous = mainARCamera.Get()) {
        previous->gameObject().SetTag("MainCamera");
        previous->SetEnabled(true);
    }
    // The touch events are static and outlive this component, so its listeners, which capture
    // `this`, must be removed here.
    Touch::TouchController::Pinched().Unsubscribe(this);
    Touch::TouchController::SwipeMoved().Unsubscribe(this);
}

} // namespace Korvel
