/*
 * Lets one camera stand in for the main one and trail it smoothly. Init saves the main camera's
 * culling mask and the picture plane's local pose, blanks that camera and hangs the plane under
 * this object. From then on each late update eases first the rotation and then the position
 * towards the blanked camera, which still supplies the pose to follow. Disabling puts the mask,
 * parent and pose back, so the saved fields mean something only while `started` is set.
 */
#include "core/camera/InterpolatedCamera.h"

#include "engine/ar/ArCamera.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Korvel {
namespace {

/// No object is ever put on this layer: a camera that sees only it draws nothing.
constexpr int NothingLayer = 31;

} // namespace

void InterpolatedCamera::Init() {
    interpolatedCamera = GetComponent<korvel::Camera>();
    korvel::Camera* tracker = korvel::Camera::Main();
    // The tracker must be another camera than this one: following itself it would never move, and
    // blanking it would blank the picture.
    if (!interpolatedCamera || !tracker || tracker == interpolatedCamera.Get()) {
        return;
    }
    auto* background = tracker->gameObject().GetComponentInChildren<korvel::VideoBackground>(true);
    if (!background) {
        return;
    }
    trackerCamera = tracker;
    bgPlaneBehaviour = background;
    trackerCameraCullingMask = tracker->CullingMask;
    tracker->CullingMask = 1 << NothingLayer;

    interpolatedCamera->FieldOfView = tracker->FieldOfView;
    // Starting at the tracker's own pose leaves the first eased frame no distance to jump.
    transform().SetPositionAndRotation(tracker->transform().Position(), tracker->transform().Rotation());
    transform().SetLocalScale(tracker->transform().LocalScale());

    korvel::Transform& plane = background->transform();
    // Read before the plane changes parent and set again afterwards, so it sits under this camera
    // exactly as it sat under its old parent.
    originalBGposition = plane.LocalPosition();
    originalBGrotation = plane.LocalRotation();
    originalBGscale = plane.LocalScale();
    plane.SetParent(&transform(), false);
    plane.SetLocalPosition(originalBGposition);
    plane.SetLocalRotation(originalBGrotation);
    plane.SetLocalScale(originalBGscale);

    interpolatedCamera->SetEnabled(true);
    started = true;
}

// The share grows with distance but stays between positionLerpMinimum and 1. With the defaults, 10
// units give 0.08, raised to 0.35; 60 units give 0.48; from about 125 units on it is 1 and the gap
// closes in one frame. A damping above 0.9 skips the sum and always closes the gap.
float InterpolatedCamera::PositionFactor(float distance) const {
    if (positionDamping > 0.9f) {
        return 1;
    }
    return std::max(std::min(distance * positionDamping, 1.0f), positionLerpMinimum);
}

void InterpolatedCamera::OnLateUpdate(float) {
    if (!started || !trackerCamera) {
        return;
    }
    cameraAngleDamping();
    cameraPositionDamping();
}

void InterpolatedCamera::cameraAngleDamping() {
    korvel::Quaternion to = trackerCamera->transform().Rotation();
    const korvel::Quaternion from = transform().Rotation();
    // The short way round: q and -q are the same rotation.
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    // A linear blend falls short of unit length between two different rotations, hence the
    // normalising. The share is per frame and ignores the delta time: at 0.45, about 0.3 of the
    // difference is left after two frames.
    transform().SetRotation(glm::normalize(from + (to - from) * angleDamping));
}

void InterpolatedCamera::cameraPositionDamping() {
    const korvel::Vector3 target = trackerCamera->transform().Position();
    const korvel::Vector3 position = transform().Position();
    transform().SetPosition(korvel::Lerp(position, target, PositionFactor(glm::distance(position, target))));
}

void InterpolatedCamera::resetVideoBackground() {
    if (!bgPlaneBehaviour || !trackerCamera) {
        return;
    }
    trackerCamera->CullingMask = trackerCameraCullingMask;
    korvel::Transform& plane = bgPlaneBehaviour->transform();
    plane.SetParent(&trackerCamera->transform(), false);
    plane.SetLocalPosition(originalBGposition);
    plane.SetLocalRotation(originalBGrotation);
    plane.SetLocalScale(originalBGscale);
}

void InterpolatedCamera::OnDisable() {
    // Given back here, not when destroyed: the plane is a child, and children go first.
    if (started) {
        resetVideoBackground();
        // Cleared so that a second disable restores nothing and late updates stay idle until Init
        // runs again.
        started = false;
    }
}

} // namespace Korvel
