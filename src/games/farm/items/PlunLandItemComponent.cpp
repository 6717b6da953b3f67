/*
 * Keeps the shared list of living items and gives each one its picked-up look and its placement
 * check. Items join the list when created and leave it when destroyed; the check walks it,
 * compares collider bounds and tints the item by the result. Picking up raises the children and
 * lays flattened copies of them on the ground as shadows, which are kept until the item is put
 * down. The tint remembers each material's first colour, so that a valid place can bring it back.
 */
#include "games/farm/items/PlunLandItemComponent.h"

#include "base/Clock.h"
#include "base/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/scene/Scene.h"
#include "games/farm/creatures/IPlunLandBehaviour.h"
#include "games/farm/items/PlunLandItemPlacement.h"
#include "games/farm/items/PlunLandRecycler.h"

#include <algorithm>

namespace Korvel::Farm {
namespace {

struct ItemRegistry {
    std::vector<PlunLandItemComponent*> items;
};

/// How far picked-up items float above the ground.
constexpr float LiftHeight = 0.15f;

void SetShadowCasting(korvel::GameObject& root, bool on) {
    for (korvel::Renderer* renderer : root.GetComponentsInChildren<korvel::Renderer>(true)) {
        renderer->CastShadows = on;
    }
}

} // namespace

void PlunLandItemComponent::Describe(korvel::Properties<PlunLandItemComponent>& properties) {
    properties.Field("Data", &PlunLandItemComponent::Data);
    properties.Field("UIImage", &PlunLandItemComponent::UIImage);
}

std::vector<PlunLandItemComponent*>& PlunLandItemComponent::ItemComponents() {
    return korvel::Static<ItemRegistry>().items;
}

void PlunLandItemComponent::OnCreate() {
    ItemComponents().push_back(this);
    // Gives an item without a record an empty one; PlaceExistingItem puts the inventory's record
    // in its place after the copy is made.
    if (!Data) {
        Data = std::make_shared<PlunLandItem>();
    }
    col = FindCollider();
    if (auto* animator = gameObject().GetComponentInChildren<korvel::Animator>(true)) {
        // The small spread in speed lets animated copies of one kind drift out of step.
        animator->Speed = korvel::Random::Current().Range(0.9f, 1.1f);
    }
}

void PlunLandItemComponent::OnDestroy() {
    auto& items = ItemComponents();
    // The list holds plain pointers, so an item left in it would be read after its end by the next
    // placement check.
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
    for (auto& shadow : shadowObjects) {
        if (shadow) {
            GetScene().Destroy(shadow.Get());
        }
    }
}

korvel::Collider* PlunLandItemComponent::FindCollider() const {
    return gameObject().GetComponentInChildren<korvel::Collider>(true);
}

// Expects picking up and putting down to take turns: a second pick-up in a row would copy the
// first one's shadows as well, since they are children by then.
void PlunLandItemComponent::SetSelected(bool selected) {
    if (selected) {
        for (IPlunLandBehaviour* behaviour : gameObject().GetComponents<IPlunLandBehaviour>()) {
            behaviour->SetEnabled(false);
        }
    } else {
        for (auto& shadow : shadowObjects) {
            if (shadow) {
                GetScene().Destroy(shadow.Get());
            }
        }
        shadowObjects.clear();
    }
    // The children as they are now: the shadows join them below.
    const std::vector<korvel::Transform*> children = transform().Children();
    for (korvel::Transform* child : children) {
        if (selected) {
            // Copied before the child is raised and stops casting shadows, so the copy keeps the
            // pose it had on the ground.
            korvel::GameObject* copy = GetScene().Instantiate(child->gameObject());
            copy->transform().SetPositionAndRotation(child->Position(), child->Rotation());
            copy->transform().SetLocalScale(child->LocalScale());
            for (korvel::Rigidbody* body : copy->GetComponentsInChildren<korvel::Rigidbody>(true)) {
                GetScene().DestroyImmediate(&body->gameObject());
            }
            shadowObjects.emplace_back(copy);
        }
        korvel::Vector3 position = child->LocalPosition();
        // Putting down sets the height to 0 rather than to a remembered value, so an item's direct
        // children have to rest at height 0.
        position.y = selected ? LiftHeight : 0;
        child->SetLocalPosition(position);
        SetShadowCasting(child->gameObject(), !selected);
    }
    if (!selected) {
        return;
    }
    auto* placement = GetScene().FindObjectOfType<PlunLandItemPlacement>(true);
    // Without a placement component or its material, the shadows keep the materials they were
    // copied with.
    const std::shared_ptr<korvel::Material> shadowMaterial = placement ? placement->ShadowMaterial : nullptr;
    for (auto& shadow : shadowObjects) {
        if (!shadow) {
            continue;
        }
        if (auto* animator = shadow->GetComponentInChildren<korvel::Animator>(true)) {
            // Goes before the flattening, since a running animator could pose the copy anew.
            GetScene().DestroyImmediate(animator);
        }
        // As a child of the item, the shadow follows each drag and turn. A child resting at (2, 0,
        // 3) gets its shadow at (2, 0.01, 3) and itself floats at (2, 0.15, 3).
        shadow->transform().SetParent(&transform(), true);
        shadow->transform().SetLocalScale({1, 0.01f, 1});
        korvel::Vector3 position = shadow->transform().LocalPosition();
        shadow->transform().SetLocalPosition({position.x, 0.01f, position.z});
        // Copies of an item's children take no part in the game: no collider, no shadow of their own.
        for (korvel::Collider* collider : shadow->GetComponentsInChildren<korvel::Collider>(true)) {
            collider->SetEnabled(false);
        }
        for (korvel::Renderer* renderer : shadow->GetComponentsInChildren<korvel::Renderer>(true)) {
            renderer->CastShadows = false;
            if (shadowMaterial) {
                std::fill(renderer->SharedMaterials.begin(), renderer->SharedMaterials.end(), shadowMaterial);
            }
        }
    }
}

// Compares bounds rather than exact shapes, and the first overlapping item in order of creation
// decides the result. An item without a collider is Invalid, which keeps it from being put down.
PlunLandItemComponent::PlacementType PlunLandItemComponent::CheckCollisions() {
    if (!col) {
        col = FindCollider();
    }
    if (!col) {
        return PlacementType::Invalid;
    }
    const korvel::Bounds mine = col->WorldBounds();
    PlacementType result = PlacementType::Valid;
    for (PlunLandItemComponent* other : ItemComponents()) {
        if (other == this || !other->gameObject().ActiveInHierarchy()) {
            continue;
        }
        korvel::Collider* theirs = other->FindCollider();
        // Copies shown by the item creator are in the list too; their disabled colliders keep them
        // out of the check.
        if (!theirs || !theirs->IsActiveAndEnabled() || !mine.Intersects(theirs->WorldBounds())) {
            continue;
        }
        const bool recycler = other->GetComponent<PlunLandRecycler>() != nullptr;
        // A unique item cannot be recycled, so the recycler blocks it like any other item. One
        // without a record counts as not unique.
        result = recycler && !(Data && Data->Unique) ? PlacementType::Recycler : PlacementType::Invalid;
        break;
    }
    tint(result);
    return result;
}

void PlunLandItemComponent::tint(PlacementType type) {
    // Runs on each drag step, so the materials are touched only when the result changes.
    if (type == placementType) {
        return;
    }
    placementType = type;
    if (transform().ChildCount() == 0) {
        return;
    }
    // Only the first child is tinted; the shadows were added behind it and keep their own
    // material.
    korvel::GameObject& looks = transform().GetChild(0)->gameObject();
    for (korvel::Renderer* renderer : looks.GetComponentsInChildren<korvel::Renderer>(true)) {
        for (const std::shared_ptr<korvel::Material>& material : renderer->GetMaterials()) {
            if (!material || !material->HasProperty("_Color")) {
                continue;
            }
            if (type == PlacementType::Valid) {
                if (auto saved = originalColors.find(material.get()); saved != originalColors.end()) {
                    material->SetColor("_Color", saved->second);
                }
                continue;
            }
            // Keeps the first colour saved: when an item goes from red straight to green, the red
            // must not replace the original.
            originalColors.try_emplace(material.get(), material->GetColor("_Color"));
            material->SetColor("_Color", type == PlacementType::Invalid ? korvel::Color{1, 0, 0, 1}
                                                                        : korvel::Color{0, 1, 0, 1});
        }
    }
}

} // namespace Korvel::Farm
