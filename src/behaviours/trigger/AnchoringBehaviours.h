#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"

namespace Korvel {
class InterpolatedCamera;
}

namespace korvel {
class TypeRegistry;
}

namespace Korvel::Behaviours::Trigger {

/// Puts the trigger's content on the screen, in front of the camera, with the content toolbox;
/// then removes itself.
class AnchorToScreen final : public AbstractKorvelBehaviour {
public:
    void Init() override;
};

/// Opens the trigger's content in the AR playground. Started at once, the content parent's
/// tracking check has already done it; started by a launcher, it moves shown content there.
class OpenInPlayground final : public AbstractKorvelBehaviour {
public:
    void Init() override;
};

/// Puts the content around the user, seen through the gyro camera (one for all, made by the first
/// that starts, gone with the first that goes); without a gyroscope swipes turn it.
class GyroTracked final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<GyroTracked>& properties);

    /// Where the gyro camera stands, world units.
    float XPosition = 0;
    float YPosition = 0;
    float ZPosition = 0;

    void Init() override;

protected:
    void OnDestroy() override;

private:
    void onSwiped(korvel::Vector2 delta);

    bool IsOn = false;
};

/// Keeps device tracking on while it exists, so that content stays in place with its print out
/// of view.
class ExtendedTracking final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<ExtendedTracking>& properties);

    /// Raised with true when one starts and with false when one goes; the content controller
    /// switches device tracking with it.
    static korvel::Event<bool>& Set();

    /// Follow the tracked camera smoothly (the interpolated camera).
    bool Interpolate = false;

    void Init() override;

protected:
    void OnDestroy() override;

private:
    bool started = false;
    korvel::Handle<InterpolatedCamera> interpolatedCamera;
};

/// Keeps content level: on a flat print it follows the print; on a tilted one it stands upright
/// with its forward axis into the print.
class KeepOrientation final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<KeepOrientation>&) {}

protected:
    void OnUpdate(float deltaTime) override;
};

/// Turns the content towards the camera, a tenth of the way each frame.
class CameraFacingTarget final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<CameraFacingTarget>& properties);

    /// Degrees about its own axes, after facing the camera.
    float XOffset = 0;
    float YOffset = 0;
    float ZOffset = 0;
    /// Turn only about the parent's up axis, showing the camera the content's back.
    bool LockUpAxis = false;

    void Init() override { inited = true; }

protected:
    void OnLateUpdate(float deltaTime) override;
    void OnDestroy() override { Done(); }

private:
    korvel::Quaternion origRotation{1, 0, 0, 0};
    korvel::Vector3 dir{1, 1, 1};
    bool inited = false;
};

/// The trigger behaviours that anchor content.
void RegisterAnchoringBehaviours(korvel::TypeRegistry& types);

} // namespace Korvel::Behaviours::Trigger
