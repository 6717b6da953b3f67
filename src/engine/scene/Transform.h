#pragma once

#include "base/Maths.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvel {

class GameObject;

enum class Space { World, Self };

/// Position, rotation, scale and place in the hierarchy of one scene object. Every GameObject
/// has exactly one; it lives and dies with it. World values are computed on demand and cached.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    // Hierarchy.
    Transform* Parent() const { return parent; }
    /// Moves this object under `newParent` (null: to the scene's roots), keeping its world pose
    /// unless `worldPositionStays` is false. Refuses to make an object its own ancestor.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    /// A descendant by a path of names, "Panel/Button"; null when there is none.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* ancestor) const;
    Transform& Root();

    // Local pose, relative to the parent.
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);

    // World pose.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    /// The world scale, exact without skew.
    Vector3 LossyScale() const;

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    /// Rotation only.
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    /// Rotation and scale.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    Vector3 Forward() const { return TransformDirection({0, 0, 1}); }
    Vector3 Right() const { return TransformDirection({1, 0, 0}); }
    Vector3 Up() const { return TransformDirection({0, 1, 0}); }

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = {0, 1, 0});

    /// Grows each time the world matrix is recomputed after a change of this transform or an
    /// ancestor; renderers and colliders compare it to see whether they must follow.
    std::uint64_t WorldVersion() const;

private:
    friend class Scene;
    void MarkDirty();

    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition{0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1};
    mutable Matrix4 localToWorld{1};
    mutable bool dirty = true;
    mutable std::uint64_t worldVersion = 0;
};

} // namespace korvel
