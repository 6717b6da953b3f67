/*
 * Turns contacts on the content's colliders into a start of Target. Init reads the name list,
 * records the colliders, puts a catcher on the objects that hold them and subscribes to the shared
 * collision event. For each contact, onCollided first checks that one of its own colliders is
 * involved, then touchesListedObject compares names around the touched object with the list.
 */
#include "behaviours/launchers/OnCollision.h"

#include "base/Log.h"
#include "behaviours/ContentSearch.h"
#include "behaviours/NameList.h"
#include "behaviours/launchers/CollisionCatcher.h"
#include "contracts/BehaviourUtility.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Korvel::Behaviours {

void OnCollision::Init() {
    auto names = ParseNameList(CheckAgainst);
    // A list that cannot be parsed leaves no names, so after the warning no contact can match.
    checkAgainstNames = names ? std::move(*names) : std::vector<std::string>{};
    if (!names) {
        korvel::Log::Warning("OnCollision: CheckAgainst is no list of names: {}", names.Error());
    }
    colliders.clear();
    for (korvel::Collider* collider : gameObject().GetComponentsInChildren<korvel::Collider>(true)) {
        colliders.emplace_back(collider);
        korvel::GameObject& holder = collider->gameObject();
        // An object with several colliders gets one catcher, as does one that another launcher has
        // already equipped; a second would relay the same contact twice.
        if (!holder.GetComponent<Utils::CollisionCatcher>()) {
            holder.AddComponent<Utils::CollisionCatcher>();
        }
    }
    Utils::CollisionCatcher::Collided().Subscribe(
        this, [this](const korvel::Collision& collision) { onCollided(collision); });
}

void OnCollision::onCollided(const korvel::Collision& collision) {
    if (collision.contacts.empty()) {
        return;
    }
    // The event carries contacts from other contents too, so the first contact's own collider
    // decides whether this one is ours. Null is rejected, or it would match a handle that has
    // become empty.
    const korvel::Collider* own = collision.contacts.front().thisCollider.Get();
    const bool ours = own && std::any_of(colliders.begin(), colliders.end(),
                                         [own](const auto& collider) { return collider.Get() == own; });
    if (!ours || !touchesListedObject(collision)) {
        return;
    }
    BehaviourUtility::InitTargetBehaviour(&gameObject(), Target);
    if (!Repeating) {
        korvel::Scene& scene = gameObject().GetScene();
        for (auto* catcher : gameObject().GetComponentsInChildren<Utils::CollisionCatcher>(true)) {
            scene.Destroy(catcher);
        }
    }
}

bool OnCollision::touchesListedObject(const korvel::Collision& collision) const {
    korvel::GameObject* other = collision.gameObject();
    if (!other) {
        return false;
    }
    // The touched object and everything below it, then its parent and the parent's active ancestors.
    std::vector<const korvel::GameObject*> candidates;
    for (const korvel::GameObject* below : Subtree(*other)) {
        candidates.push_back(below);
    }
    for (const korvel::Transform* up = other->transform().Parent(); up; up = up->Parent()) {
        // An inactive ancestor is skipped but does not end the walk, so an active one above it
        // still counts.
        if (up == other->transform().Parent() || up->gameObject().ActiveInHierarchy()) {
            candidates.push_back(&up->gameObject());
        }
    }
    for (const std::string& name : checkAgainstNames) {
        for (const korvel::GameObject* candidate : candidates) {
            if (candidate->Name() == name) {
                return true;
            }
        }
    }
    return false;
}

} // namespace Korvel::Behaviours
