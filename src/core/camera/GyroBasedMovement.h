#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

namespace korvel {
class Camera;
}

namespace Korvel {

/// The camera rig of content around the user (panoramas): its camera becomes the main camera and
/// turns with the phone's gyroscope, or with swipes and the arrow keys on a phone without one;
/// pinching zooms. The AR camera takes over again when the rig goes.
class GyroBasedMovement final : public korvel::Component {
public:
    /// True when a rig takes over, false when it is destroyed.
    static korvel::Event<bool>& GyroCameraSet();

    static constexpr float InitialFieldOfView = 120;
    static constexpr float MinFieldOfView = 30;
    static constexpr float MaxFieldOfView = 140;
    /// Degrees of yaw per radian of turn, and the smoothing per second towards it.
    static constexpr float YawGain = 60;
    static constexpr float Smoothing = 2;
    /// Degrees per screen pixel swiped, and per frame an arrow key is held.
    static constexpr float SwipeFactor = 0.15f;
    static constexpr float KeyStep = 0.5f;
    static constexpr float HintSeconds = 10;

    korvel::Camera* GetCamera() const { return cam.Get(); }
    bool GyroEnabled() const { return gyroEnabled; }

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    korvel::Task setMainCamera();
    void rotateCamera(float deltaTime);
    void rotateWithKeyboard();
    void onPinched(float amount);
    void onSwiped(korvel::Vector2 delta);

    bool gyroEnabled = false;
    korvel::Handle<korvel::Camera> mainARCamera;
    korvel::Handle<korvel::Camera> cam;
    korvel::Quaternion target{1, 0, 0, 0};
};

} // namespace Korvel
