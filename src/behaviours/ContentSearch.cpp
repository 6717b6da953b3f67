/*
 * Walks the transform tree by name or as a whole, without regard to whether objects are active
 * except in SwitchedOnSubtree. The lists hold plain pointers gathered at the time of the call, so
 * they do not follow later changes to the tree.
 */
#include "behaviours/ContentSearch.h"

#include "engine/scene/GameObject.h"

namespace Korvel::Behaviours {

namespace {

korvel::GameObject* SearchChildren(korvel::GameObject& parent, std::string_view name) {
    for (korvel::Transform* child : parent.transform().Children()) {
        korvel::GameObject& object = child->gameObject();
        if (object.Name() == name) {
            return &object;
        }
        if (korvel::GameObject* found = SearchChildren(object, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

korvel::GameObject* FindByName(korvel::GameObject& root, std::string_view name, bool includeRoot) {
    if (includeRoot && root.Name() == name) {
        return &root;
    }
    return SearchChildren(root, name);
}

std::vector<korvel::GameObject*> Subtree(korvel::GameObject& root) {
    std::vector<korvel::GameObject*> objects{&root};
    // The list grows while it is walked. For a root with children A and B, where A has a child A1,
    // it goes from root to root, A, B and then root, A, A1, B.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& children = objects[i]->transform().Children();
        std::vector<korvel::GameObject*> below;
        for (korvel::Transform* child : children) {
            below.push_back(&child->gameObject());
        }
        objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(i) + 1, below.begin(), below.end());
    }
    return objects;
}

std::vector<korvel::GameObject*> SwitchedOnSubtree(korvel::GameObject& root) {
    std::vector<korvel::GameObject*> objects = Subtree(root);
    std::erase_if(objects, [&root](const korvel::GameObject* object) {
        // Climbs from the object up to root and stops before testing root itself, so root stays in
        // the list even when it is switched off.
        for (const korvel::Transform* at = &object->transform(); at != &root.transform(); at = at->Parent()) {
            if (!at->gameObject().ActiveSelf()) {
                return true;
            }
        }
        return false;
    });
    return objects;
}

bool IsAtOrBelow(const korvel::GameObject* object, const korvel::GameObject& ancestor) {
    // A null object gives false.
    for (const korvel::Transform* at = object ? &object->transform() : nullptr; at; at = at->Parent()) {
        if (&at->gameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace Korvel::Behaviours
