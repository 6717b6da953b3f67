#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace korvel {
class Camera;
class VideoBackground;
} // namespace korvel

namespace Korvel {

/// A camera that follows the tracker's camera with damping, so that content held in place by
/// device tracking does not shake with the tracker's jumps. While it runs it draws the scene and
/// the camera picture (whose plane it takes under itself) and the tracker camera draws nothing;
/// disabled or destroyed, it gives the picture back. It never snaps: it always eases.
class InterpolatedCamera final : public korvel::Component {
public:
    static constexpr const char* ObjectName = "InterpolatedCamera";
    /// Share of the remaining rotation taken each frame.
    float angleDamping = 0.45f;
    /// Share of the distance per unit of distance, for the position step.
    float positionDamping = 0.008f;
    /// Smallest share of the distance taken each frame.
    float positionLerpMinimum = 0.35f;

    /// Takes over from the main camera. Without a camera here, a main camera or a picture plane
    /// under it, it stays idle and changes nothing.
    void Init();
    bool Started() const { return started; }

    /// The share of the distance `distance` (world units) covered in one frame.
    float PositionFactor(float distance) const;

protected:
    void OnLateUpdate(float deltaTime) override;
    void OnDisable() override;

private:
    void cameraAngleDamping();
    void cameraPositionDamping();
    void resetVideoBackground();

    korvel::Handle<korvel::Camera> trackerCamera;
    korvel::Handle<korvel::Camera> interpolatedCamera;
    korvel::Handle<korvel::VideoBackground> bgPlaneBehaviour;
    bool started = false;
    korvel::Vector3 originalBGscale{1};
    korvel::Vector3 originalBGposition{0};
    korvel::Quaternion originalBGrotation{1, 0, 0, 0};
    int trackerCameraCullingMask = -1;
};

} // namespace Korvel
