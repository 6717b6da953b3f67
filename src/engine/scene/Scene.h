#pragma once

#include "base/Result.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Task.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace korvel {

class Template;
class TypeRegistry;

/// All scene objects, their frame-by-frame driving, destruction and search. One per Engine.
class Scene {
public:
    explicit Scene(TypeRegistry& types);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The running engine's scene.
    static Scene& Current();

    /// A new, active object at the origin, under `parent` (null: a root).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// A copy of `original` and everything below it, with references inside the tree pointing at
    /// the copies. The copy is placed under `parent` with the original's local pose.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// A new tree from a template; a failure (naming the template and the reason) creates nothing.
    Result<GameObject*> Instantiate(const Template& source, Transform* parent = nullptr);

    /// Destroys an object (with all below it) or a component at the end of the frame, or after
    /// `delaySeconds` of game time.
    void Destroy(Object* target, float delaySeconds = 0);
    /// Runs OnDisable and OnDestroy now and empties every handle; memory is freed at the end of
    /// the frame, so the caller may go on using the object it is running in.
    void DestroyImmediate(Object* target);

    const std::vector<Transform*>& Roots() const { return roots; }
    std::size_t ObjectCount() const { return objects.size(); }

    /// Components of type T (or derived from it) on active objects, in no fixed order. Does not
    /// walk the scene: components are indexed by type as they are added.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        ForEachOfType(typeid(T), &CastTo<T>, includeInactive, [&](void* match) {
            found.push_back(static_cast<T*>(match));
            return true;
        });
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachOfType(typeid(T), &CastTo<T>, includeInactive, [&](void* match) {
            found = static_cast<T*>(match);
            return false;
        });
        return found;
    }
    /// An active object by name, or by a path of names from a root ("Menu/Parent").
    GameObject* Find(std::string_view nameOrPath) const;

    /// One frame's stages, called in order by Engine::Frame.
    void RunStarts();
    void RunFixedUpdate(float fixedDeltaTime);
    void RunUpdate(float deltaTime);
    void RunTasks();
    void RunLateUpdate(float deltaTime);
    void RunEndOfFrameTasks();
    void RunDestruction();

    TypeRegistry& Types() const { return types; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class TemplateBuilder;

    // Objects and components.
    void Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void AttachComponent(GameObject& object, std::unique_ptr<Component> component, bool runHooks);
    void RunCreateHooks(GameObject& root);
    void Reparent(Transform& child, Transform* newParent, bool worldPositionStays);
    void SetSiblingIndex(Transform& child, int index);
    void SetActive(GameObject& object, bool active);
    void RefreshActivity(GameObject& object, bool parentActive);
    void RefreshComponent(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);

    // Frame lists.
    enum ListKind { Starting = 0, Fixed = 1, Update = 2, Late = 3 };
    void Enlist(Component& component, ListKind kind);
    void Delist(Component& component, ListKind kind);
    void Compact(ListKind kind);

    // Type index.
    void IndexComponent(Component& component);
    void UnindexComponent(Component& component);
    template <class T>
    static void* CastTo(Component* component) {
        return dynamic_cast<T*>(component);
    }
    void ForEachOfType(std::type_index type, void* (*cast)(Component*), bool includeInactive,
                       const std::function<bool(void*)>& visit);

    // Tasks and delayed calls.
    friend struct TaskRecord;
    TaskId StartTask(Component& owner, Task task);
    void StopTask(TaskRecord& record);
    void ResumeTask(TaskRecord& record);
    void RunDueTasks(bool endOfFrame);
    void ReleaseFinishedTasks();
    struct DelayedCall {
        Component* owner;
        std::string key;
        double due;
        double repeat;
        std::function<void()> call;
        bool cancelled = false;
    };
    void AddDelayedCall(DelayedCall call);
    void CancelDelayedCalls(const Component& owner, std::string_view key, bool anyKey);
    bool HasDelayedCall(const Component& owner, std::string_view key) const;
    void RunDelayedCalls();

    TypeRegistry& types;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Component*> lists[4];
    bool listHoles[4] = {false, false, false, false};

    struct TypeBucket {
        std::vector<Component*> members;
    };
    std::unordered_map<std::type_index, std::size_t> bucketOfType;
    std::vector<TypeBucket> buckets;
    /// Per searched type: for each bucket, -1 not yet known, 0 no, 1 yes.
    std::unordered_map<std::type_index, std::vector<signed char>> searchVerdicts;

    std::vector<std::unique_ptr<TaskRecord>> tasks;
    std::uint64_t lastTaskId = 0;
    std::vector<DelayedCall> delayedCalls;

    struct PendingDestroy {
        Lifeline target;
        Object* object;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
};

} // namespace korvel
