#pragma once

#include "base/Event.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace Korvel::Utils {

/// Relays the contacts that begin on its object's collider to every collision launcher in the
/// scene; each launcher picks out its own.
class CollisionCatcher final : public korvel::Component, public korvel::PhysicsListener {
public:
    /// Every relayed contact, seen from the catcher's side.
    static korvel::Event<const korvel::Collision&>& Collided();

    void OnCollisionEnter(const korvel::Collision& collision) override;
};

} // namespace Korvel::Utils
