/*
 * Eases an object's rotation towards the main camera, one step in each late update: Facing works
 * out the wanted rotation and Nlerp goes part of the way there. Nothing turns until Init has run
 * and a main camera exists.
 */
#include "behaviours/actions/CameraFacing.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Korvel::Behaviours {

namespace {

korvel::Quaternion Nlerp(korvel::Quaternion from, korvel::Quaternion to, float t) {
    // q and -q are the same rotation; negating one here blends along the shorter arc.
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    return glm::normalize(from * (1 - t) + to * t);
}

} // namespace

korvel::Quaternion CameraFacing::Facing(const korvel::Transform& object, korvel::Vector3 cameraPosition,
                                        bool lockUpAxis, korvel::Vector3 offsets) {
    const korvel::Vector3 towards = cameraPosition - object.Position();
    const korvel::Transform* parent = object.Parent();
    const korvel::Vector3 up = parent ? parent->Up() : korvel::Vector3(0, 1, 0);
    korvel::Quaternion world =
        glm::length(towards) > 0 ? korvel::LookRotation(glm::normalize(towards), up) : object.Rotation();
    if (lockUpAxis) {
        // Only the turn about the parent's vertical, with the back (-z) towards the camera.
        const korvel::Quaternion parentRotation = parent ? parent->Rotation() : korvel::Identity();
        // Yaw is measured in the parent's frame, so a tilted parent keeps its own vertical. With
        // no parent and the camera on +z, yaw is 0 and the result is a turn of 180.
        const korvel::Quaternion local = glm::inverse(parentRotation) * world;
        const float yaw = korvel::EulerAngles(local).y;
        world = parentRotation * korvel::Euler(0, yaw + 180, 0);
    }
    // Multiplied on the right, so the offsets turn about the object's own axes.
    return world * korvel::Euler(offsets);
}

void CameraFacing::OnLateUpdate(float) {
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!inited || !camera) {
        return;
    }
    korvel::Transform& object = transform();
    const korvel::Quaternion original = object.Rotation();
    const korvel::Quaternion target =
        Facing(object, camera->transform().Position(), LockUpAxis, {XOffset, YOffset, ZOffset});
    // About 0.9 of the angle is left after each step, so with a still target a tenth remains after
    // some 22 frames.
    object.SetRotation(Nlerp(original, target, Smoothing));
}

} // namespace Korvel::Behaviours
