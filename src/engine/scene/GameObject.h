#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace korvel {

class Component;
class Scene;

/// A node of the scene: a transform, a layer (0..31), a tag and a list of components. Owned by
/// its Scene; everyone else keeps a Handle<GameObject>.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Transform& transform() { return transformState; }
    const Transform& transform() const { return transformState; }
    Scene& GetScene() const { return *scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Activates or deactivates this object; components below follow with OnEnable/OnDisable,
    /// and deactivation ends their tasks.
    void SetActive(bool active);

    int Layer() const { return layer; }
    void SetLayer(int newLayer);
    /// Sets the layer of this object and of all below it.
    void SetLayerRecursively(int newLayer);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }
    bool CompareTag(std::string_view other) const { return tag == other; }

    /// Adds a new component of type T; its OnCreate runs at once, OnEnable when it is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    /// Adds a component by its registered type name; null (and a log line) when none is registered.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && IsLive(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && IsLive(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    /// The first match on this object or below it, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const GameObject& object) {
            for (T* match : object.GetComponents<T>()) {
                found.push_back(match);
            }
            return true;
        });
        return found;
    }
    /// The first match on this object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = &transformState; at; at = at->Parent()) {
            if (T* match = at->gameObject().GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    /// The live components, in the order they were added.
    std::vector<Component*> Components() const;

private:
    friend class Scene;
    friend class Component;
    friend class TemplateBuilder;
    void Attach(std::unique_ptr<Component> component);
    static bool IsLive(const Component* component);
    /// Calls visit(object) for this object and its descendants until it returns false.
    void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    Scene* scene;
    Transform transformState;
    std::vector<std::unique_ptr<Component>> components;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    /// Index in the scene's object list, for removal in constant time.
    std::size_t sceneSlot = 0;
};

} // namespace korvel
