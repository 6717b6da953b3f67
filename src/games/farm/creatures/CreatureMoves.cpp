/*
 * Stateless helpers for the farm's creatures: a ray test for obstacles, a random turn, a search
 * for an item by kind and a null-tolerant way to start an animation. Callers pass in their own
 * transform or animator and keep the results themselves.
 */
#include "games/farm/creatures/CreatureMoves.h"

#include "base/Clock.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "games/farm/items/PlunLandItemComponent.h"

#include <glm/geometric.hpp>

namespace Korvel::Farm::CreatureMoves {

// `width` acts as a slope, not a distance: 0.2 sends the side rays about 11 degrees off the middle
// one. Normalizing gives all three the same reach. Every hit along a ray is examined, because the
// creature's own body may be hit first and hide an obstacle behind it.
bool HasObstacle(const korvel::Transform& item, float distance, float width) {
    const korvel::Vector3 origin = item.Position() + item.Up() * 0.05f;
    const korvel::Vector3 forward = item.Forward();
    const korvel::Vector3 right = item.Right();
    for (const korvel::Vector3 direction :
         {glm::normalize(forward - right * width), forward, glm::normalize(forward + right * width)}) {
        // Any collider, also those on the layer that taps pass through.
        for (const korvel::RaycastHit& hit :
             korvel::Physics::RaycastAll({origin, direction}, distance, korvel::Physics::AllLayers)) {
            // The creature's own body is no obstacle.
            if (&hit.collider->transform() != &item && !hit.collider->transform().IsChildOf(&item)) {
                return true;
            }
        }
    }
    return false;
}

float RandomTurn() {
    const float degrees = static_cast<float>(korvel::Random::Current().Range(60, 120));
    // The sign carries the direction; PlunLandWalker::turn reads a negative angle as a left turn.
    return korvel::Random::Current().Value() < 0.5f ? -degrees : degrees;
}

PlunLandItemComponent* FindItem(const korvel::Transform* parent, const std::string& id) {
    if (!parent) {
        return nullptr;
    }
    for (auto* item : parent->gameObject().GetComponentsInChildren<PlunLandItemComponent>()) {
        if (item->Data && item->Data->ID == id) {
            return item;
        }
    }
    return nullptr;
}

void Play(const korvel::Handle<korvel::Animator>& animator, const char* state) {
    if (animator) {
        animator->Play(state);
    }
}

} // namespace Korvel::Farm::CreatureMoves
