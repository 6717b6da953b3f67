#include "behaviours/actions/RigidbodyProjectile.h"

#include "behaviours/ContentSearch.h"
#include "contracts/IView.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/Scene.h"

#include <utility>
#include <vector>

namespace Korvel::Utils {

void RigidbodyConstantForce::Init(korvel::Vector3 forceVector) {
    force = forceVector;
    rBody = GetComponent<korvel::Rigidbody>();
}

void RigidbodyConstantForce::OnFixedUpdate(float) {
    if (korvel::Rigidbody* body = rBody.Get()) {
        body->AddForce(force, korvel::ForceMode::Force);
    }
}

} // namespace Korvel::Utils

namespace Korvel::Behaviours {

void RigidbodyProjectile::Init() {
    korvel::GameObject* part = Projectile.empty() ? nullptr : FindByName(gameObject(), Projectile, false);
    launch(part ? *part : gameObject());
}

void RigidbodyProjectile::launch(korvel::GameObject& part) {
    korvel::Scene& scene = GetScene();
    korvel::GameObject* copy = scene.Instantiate(part);
    copy->transform().SetParent(nullptr, false);
    copy->transform().SetPositionAndRotation(part.transform().Position(), part.transform().Rotation());
    copy->transform().SetLocalScale(part.transform().LossyScale());
    // The content itself is hidden by the controller while its behaviours start; its copy flies
    // on its own, shown.
    if (&part == &gameObject()) {
        copy->SetActive(true);
    }

    auto* body = copy->GetComponent<korvel::Rigidbody>();
    if (!body) {
        body = copy->AddComponent<korvel::Rigidbody>();
    }
    body->UseGravity = false;
    body->IsKinematic = false;
    // The copy only flies: it neither acts nor loads anything.
    for (auto* behaviour : copy->GetComponentsInChildren<AbstractKorvelBehaviour>(true)) {
        scene.DestroyImmediate(behaviour);
    }
    // A view takes its picture off its material when it goes, and the copy shares the original's
    // materials: they are lent to the copy only once its views are gone.
    std::vector<std::pair<korvel::Renderer*, std::vector<std::shared_ptr<korvel::Material>>>> looks;
    for (auto* renderer : copy->GetComponentsInChildren<korvel::Renderer>(true)) {
        looks.emplace_back(renderer, std::exchange(renderer->SharedMaterials, {}));
    }
    for (auto* view : copy->GetComponentsInChildren<IView>(true)) {
        if (auto* component = dynamic_cast<korvel::Component*>(view)) {
            scene.DestroyImmediate(component);
        }
    }
    for (auto& [renderer, materials] : looks) {
        renderer->SharedMaterials = std::move(materials);
    }
    // The part's colliders also while its content is hidden: they count again once it is shown.
    for (korvel::Collider* own : part.GetComponentsInChildren<korvel::Collider>(true)) {
        for (korvel::Collider* flying : copy->GetComponentsInChildren<korvel::Collider>()) {
            korvel::Physics::IgnoreCollision(*own, *flying);
        }
    }
    copy->AddComponent<Utils::RigidbodyConstantForce>()->Init({XForce, YForce, ZForce});
    body->AddForce(copy->transform().Forward() * ForwardImpulse, korvel::ForceMode::Impulse);
    copy->SetName(gameObject().Name());
    scene.Destroy(copy, LifeTime);
}

} // namespace Korvel::Behaviours
