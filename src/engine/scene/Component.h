#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class Task;
struct TaskRecord;

/// Identifies a running task of a component.
enum class TaskId : std::uint64_t {};

/// Behaviour attached to a scene object, driven by the frame. Hooks, in the order they can run:
/// OnCreate (when added, active or not; for a template or copy after the whole tree exists,
/// children before parents), OnEnable and OnDisable (following activity in the hierarchy and
/// the component's own Enabled flag), OnStart (once, at the start of the frame after it was first
/// enabled), OnFixedUpdate (each 0.02 s step), OnUpdate, OnLateUpdate, OnDestroy. An exception
/// that escapes a hook is logged and the frame goes on.
///
/// A component that does not override OnUpdate, OnLateUpdate or OnFixedUpdate costs nothing per
/// frame: the default hooks take it off their lists. Overrides must not call the base versions.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const { return owner->transform(); }
    Scene& GetScene() const { return owner->GetScene(); }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const {
        return owner->GetComponent<T>();
    }

    /// Starts a coroutine owned by this component: it runs at once to its first wait, and ends
    /// when the object is deactivated or the component destroyed.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();
    /// Tasks started and not yet finished or stopped.
    std::size_t RunningTaskCount() const;

    /// Calls `call` after `seconds` of game time; a later Invoke with the same key adds another
    /// call. Delayed calls survive deactivation and end with the component.
    void Invoke(std::string key, float seconds, std::function<void()> call);
    /// Calls `call` after `seconds`, then every `repeatSeconds`.
    void InvokeRepeating(std::string key, float seconds, float repeatSeconds, std::function<void()> call);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    bool IsInvoking(std::string_view key) const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate(float fixedDeltaTime);
    virtual void OnUpdate(float deltaTime);
    virtual void OnLateUpdate(float deltaTime);
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;
    friend class TemplateBuilder;

    GameObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    /// Whether OnEnable ran without a matching OnDisable.
    bool enabledInScene = false;
    /// Cleared by the default hooks: the component then leaves that frame list.
    bool wantsFixedUpdate = true;
    bool wantsUpdate = true;
    bool wantsLateUpdate = true;
    /// Slots in the scene's frame lists, or npos.
    std::size_t listSlots[4] = {~std::size_t{0}, ~std::size_t{0}, ~std::size_t{0}, ~std::size_t{0}};
    std::size_t typeSlot = ~std::size_t{0};
    std::vector<TaskRecord*> tasks;
};

} // namespace korvel
