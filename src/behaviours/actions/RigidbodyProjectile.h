#pragma once

#include "base/Maths.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"

#include <string>

namespace korvel {
class Rigidbody;
}

namespace Korvel::Utils {

/// Pushes its object's rigid body with a constant world-space force every physics step.
class RigidbodyConstantForce final : public korvel::Component {
public:
    void Init(korvel::Vector3 forceVector);

private:
    void OnFixedUpdate(float fixedDeltaTime) override;

    korvel::Vector3 force{0};
    korvel::Handle<korvel::Rigidbody> rBody;
};

} // namespace Korvel::Utils

namespace Korvel::Behaviours {

/// Launches a physics copy of the content, or of a named part of it, with an impulse along its
/// forward axis and a constant force, without gravity; the copy goes after `LifeTime` seconds.
class RigidbodyProjectile final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<RigidbodyProjectile>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Projectile", &RigidbodyProjectile::Projectile).Hint("SelectFromColliders");
        properties.Argument("ForwardImpulse", &RigidbodyProjectile::ForwardImpulse).Range(0, 20);
        properties.Argument("XForce", &RigidbodyProjectile::XForce).Range(-20, 20);
        properties.Argument("YForce", &RigidbodyProjectile::YForce).Range(-20, 20);
        properties.Argument("ZForce", &RigidbodyProjectile::ZForce).Range(-20, 20);
        properties.Argument("LifeTime", &RigidbodyProjectile::LifeTime).Range(1, 60);
    }

    RigidbodyProjectile() { InitInStart = true; }

    void Init() override;

    /// The part to launch; the whole content when no part has that name.
    std::string Projectile;
    float ForwardImpulse = 0;
    float XForce = 0;
    float YForce = 0;
    float ZForce = 0;
    /// Seconds.
    float LifeTime = 0;

private:
    void launch(korvel::GameObject& part);
};

} // namespace Korvel::Behaviours
