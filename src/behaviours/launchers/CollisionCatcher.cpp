/*
 * Gives all catchers one shared event, which each raises from its own collision callback, so a
 * launcher subscribes once instead of once per object.
 */
#include "behaviours/launchers/CollisionCatcher.h"

#include "base/Statics.h"

namespace Korvel::Utils {

namespace {
struct CollisionEvents {
    korvel::Event<const korvel::Collision&> collided;
};
} // namespace

korvel::Event<const korvel::Collision&>& CollisionCatcher::Collided() {
    return korvel::Static<CollisionEvents>().collided;
}

void CollisionCatcher::OnCollisionEnter(const korvel::Collision& collision) {
    if (Collided().HasListeners()) {
        Collided().Raise(collision);
    }
}

} // namespace Korvel::Utils
