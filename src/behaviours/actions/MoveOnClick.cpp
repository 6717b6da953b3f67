/*
 * Walks the content to a tapped point on an invisible ground box. Init creates the box and gathers
 * the animators, onTapped stores the point and starts the walk, and OnLateUpdate turns and
 * advances until the point is near or the turning limit is reached. setMoving is the one place
 * that changes isMoving, which keeps the animators in step with it.
 */
#include "behaviours/actions/MoveOnClick.h"

#include "client/Config.h"
#include "core/touch/TouchController.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Korvel::Behaviours {

namespace {

/// Linear interpolation along the shorter way, normalised.
korvel::Quaternion Nlerp(korvel::Quaternion from, korvel::Quaternion to, float t) {
    // Speed times a long frame can exceed 1, which would swing past the target without the clamp.
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    return glm::normalize(from * (1 - t) + to * t);
}

void CollectAnimatorsWith(korvel::GameObject& content, std::string_view parameter,
                          std::vector<korvel::Handle<korvel::Animator>>& into) {
    for (korvel::Animator* animator : content.GetComponentsInChildren<korvel::Animator>(true)) {
        // An animator with both spellings is listed twice by Init; setMoving then just sets the
        // same flag twice.
        if (animator->HasParameter(parameter)) {
            into.emplace_back(animator);
        }
    }
}

} // namespace

void MoveOnClick::Init() {
    Touch::TouchController::Tapped().Subscribe(
        this, [this](korvel::Vector2, const korvel::RaycastHit& hit) { onTapped(hit); });
    // A repeated Init keeps the existing box, at the place where the content first stood.
    if (!moveCollider) {
        korvel::GameObject* area = gameObject().GetScene().CreateObject(MoveAreaName);
        area->SetLayer(::Config::ContentParentLayer);
        area->AddComponent<korvel::BoxCollider>()->Size = MoveAreaSize;
        area->transform().SetPositionAndRotation(transform().Position(), transform().Rotation());
        moveCollider = area;
    }
    moveableAnimators.clear();
    CollectAnimatorsWith(gameObject(), "Move", moveableAnimators);
    CollectAnimatorsWith(gameObject(), "move", moveableAnimators);
    // A speed of 0 or less would never bring the content to the point, so it becomes 1.
    if (Speed <= 0) {
        Speed = 1;
    }
}

void MoveOnClick::onTapped(const korvel::RaycastHit& hit) {
    if (!hit || hit.collider->gameObject().Layer() != ::Config::ContentParentLayer) {
        return;
    }
    hitPoint = hit.point;
    turnedAngle = 0;
    // A tap closer than minDistance also stops a walk already under way.
    setMoving(glm::distance(transform().Position(), hitPoint) > minDistance);
}

void MoveOnClick::setMoving(bool moving) {
    isMoving = moving;
    for (const auto& handle : moveableAnimators) {
        korvel::Animator* animator = handle.Get();
        if (!animator || animator->Parameters().empty()) {
            continue;
        }
        animator->SetBool(animator->HasParameter("move") ? "move" : "Move", moving);
    }
}

void MoveOnClick::OnLateUpdate(float deltaTime) {
    if (!isMoving) {
        return;
    }
    korvel::Transform& content = transform();
    const korvel::Vector3 towards = hitPoint - content.Position();
    const korvel::Quaternion current = content.Rotation();
    const korvel::Quaternion target =
        glm::length(towards) > 0 ? korvel::LookRotation(towards, content.Up()) : current;
    const korvel::Quaternion turned = Nlerp(current, target, Speed * rotateSpeedConvert * deltaTime);
    // Angles add up whichever way the turn goes, and each tap resets the sum. Content circling a
    // point it can't reach stops after three quarter turns, 3 x 90 = 270.
    turnedAngle += korvel::Angle(current, turned);
    content.SetRotation(turned);
    // Moves along the new forward direction, not straight at the point, so the path is a curve.
    content.SetPosition(content.Position() + content.Forward() * (Speed * deltaTime));
    if (glm::distance(content.Position(), hitPoint) < minDistance || turnedAngle >= 270) {
        setMoving(false);
    }
}

void MoveOnClick::OnDestroy() {
    // The box is an object of its own, so it has to be destroyed here.
    if (korvel::GameObject* area = moveCollider.Get()) {
        gameObject().GetScene().Destroy(area);
    }
}

} // namespace Korvel::Behaviours
