/*
 * Implements a scene node that leaves activation and the attaching of components to its Scene.
 * Both AddComponent forms end in Attach, which gives the component away and returns a plain
 * pointer to the caller. Lookups skip components that are destroyed but still in the list, and the
 * child searches in the header run on VisitSubtree.
 */
#include "engine/scene/GameObject.h"

#include "base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace korvel {

GameObject::GameObject(Scene& scene, std::string name) : scene(&scene), transformState(*this) {
    SetName(std::move(name));
}

// Defined here, where Component is a complete type, because deleting the unique_ptr elements needs
// that.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    scene->SetActive(*this, active);
}

void GameObject::SetLayer(int newLayer) {
    // Out-of-range layers are clamped, not refused: -1 becomes 0 and 40 becomes 31.
    layer = newLayer < 0 ? 0 : (newLayer > 31 ? 31 : newLayer);
}

void GameObject::SetLayerRecursively(int newLayer) {
    SetLayer(newLayer);
    // Inactive children are not skipped.
    for (Transform* child : transformState.Children()) {
        child->gameObject().SetLayerRecursively(newLayer);
    }
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeEntry* entry = scene->Types().Find(typeName);
    if (!entry || !entry->create) {
        Log::Error("No component type \"{}\" to add to {}", typeName, Name());
        return nullptr;
    }
    auto component = entry->create();
    // Taken before the move, which leaves component empty.
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> live;
    live.reserve(components.size());
    for (const auto& component : components) {
        if (IsLive(component.get())) {
            live.push_back(component.get());
        }
    }
    return live;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    scene->AttachComponent(*this, std::move(component), true);
}

bool GameObject::IsLive(const Component* component) {
    return !component->IsDestroyed();
}

void GameObject::VisitSubtree(bool includeInactive,
                              const std::function<bool(const GameObject&)>& visit) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy)) {
        return;
    }
    // Depth first, with an explicit stack so that deep trees cannot overflow the call stack.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        // A false answer ends the whole walk, not only this branch.
        if (!visit(*object)) {
            return;
        }
        const auto& children = object->transformState.Children();
        // Pushed last to first so that the first child is popped next: with children A and B, and
        // C under A, the visits run this object, A, C, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const GameObject& child = (*it)->gameObject();
            // A child left out here takes its whole subtree with it.
            if (!child.IsDestroyed() && (includeInactive || child.activeInHierarchy)) {
                stack.push_back(&child);
            }
        }
    }
}

} // namespace korvel
