/*
 * Keeps local pose as the source of truth and derives world values from it when asked. Local
 * setters mark the transform and its descendants dirty; LocalToWorld then rebuilds the matrix,
 * cleaning ancestors first. World setters convert their argument into the parent's space and end
 * in the local setters, so caching has a single path. Changes of parent or sibling order go
 * through the Scene, which also holds the list of roots.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace korvel {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner->GetScene().Reparent(*this, newParent, worldPositionStays);
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? children[static_cast<std::size_t>(index)] : nullptr;
}

// Takes one name per turn: "Panel/Button" looks for "Panel" among the children, then for "Button"
// below it. Destroyed objects are skipped, and the first sibling with the name wins, with no
// return to a later namesake if the rest of the path fails. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children) {
            if (!child->owner->IsDestroyed() && child->owner->Name() == name) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : owner->GetScene().Roots();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    owner->GetScene().SetSiblingIndex(*this, index);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* at = this; at; at = at->parent) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent) {
        at = at->parent;
    }
    return *at;
}

// The early return relies on LocalToWorld cleaning the parent before the child: a clean transform
// never sits below a dirty one.
void Transform::MarkDirty() {
    if (dirty) {
        return; // Below a dirty transform everything is dirty already.
    }
    dirty = true;
    for (Transform* child : children) {
        child->MarkDirty();
    }
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Keeps the quaternion at unit length, since rounding errors would otherwise build up over
    // repeated turns.
    localRotation = glm::normalize(rotation);
    MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const {
    return korvel::EulerAngles(localRotation);
}
void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetLocalRotation(Euler(degrees));
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale = scale;
    MarkDirty();
}

const Matrix4& Transform::LocalToWorld() const {
    if (dirty) {
        const Matrix4 local = TRS(localPosition, localRotation, localScale);
        localToWorld = parent ? parent->LocalToWorld() * local : local;
        dirty = false;
        // Counts rebuilds, not setter calls: three changes followed by one read raise it by one.
        ++worldVersion;
    }
    return localToWorld;
}

std::uint64_t Transform::WorldVersion() const {
    // Brings the matrix up to date first, so a pending change is already in the number returned.
    LocalToWorld();
    return worldVersion;
}

Matrix4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::Position() const {
    return Vector3(LocalToWorld()[3]);
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent ? MultiplyPoint(parent->WorldToLocal(), position) : position);
}

Quaternion Transform::Rotation() const {
    // Multiplies the rotations up the chain rather than taking them from the matrix, so scale
    // cannot distort the result.
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so local is the parent's inverse times world.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const {
    return korvel::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(Euler(degrees));
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    // The world matrix's columns, measured in this transform's own rotated axes.
    const glm::mat3 world(LocalToWorld());
    // Undoing the rotation leaves the scale on the diagonal: a root with scale (2, 1, 3) gives 2,
    // 1, 3 however it is turned.
    const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(Rotation())) * world;
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return MultiplyPoint(LocalToWorld(), point);
}
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return MultiplyPoint(WorldToLocal(), point);
}
Vector3 Transform::TransformDirection(Vector3 direction) const {
    return Rotation() * direction;
}
Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return glm::inverse(Rotation()) * direction;
}
Vector3 Transform::TransformVector(Vector3 vector) const {
    return MultiplyVector(LocalToWorld(), vector);
}
Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return MultiplyVector(WorldToLocal(), vector);
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    // Turns the offset from the point: at (1, 0, 0), half a turn about the y axis through the
    // origin leads to (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 forward = worldPoint - Position();
    // Within about a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(forward, forward) > 1e-12f) {
        SetRotation(LookRotation(forward, worldUp));
    }
}

} // namespace korvel
