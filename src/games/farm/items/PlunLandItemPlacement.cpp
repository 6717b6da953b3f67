/*
 * Turns the farm's gestures into picking up, dragging, turning and putting down one item at a
 * time. A hold sets `heldItem`, and the update makes it `selectedItem` once it has lasted long
 * enough; drags and twists then act on that item until a tap puts it down. With nothing selected,
 * a tap makes the touched item react instead. The same component also brings back items from their
 * saved records and starts the placing of new ones, which begin as selected.
 */
#include "games/farm/items/PlunLandItemPlacement.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/Camera.h"
#include "engine/render/resources/Material.h"
#include "engine/scene/Scene.h"
#include "games/farm/PlunLandAnalytics.h"
#include "games/farm/creatures/IPlunLandBehaviour.h"
#include "games/farm/items/PlunLandInput.h"
#include "games/farm/items/PlunLandItemComponent.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Korvel::Farm {
namespace {

using korvel::Vector3;

// Zero means "not set" here, both for the drag offset and for a saved position, so an item saved
// exactly at the origin counts as never placed.
bool IsZero(Vector3 v) {
    return glm::length(v) < 0.00001f;
}

/// Where the line through `point` along `direction` meets the plane; zero when it runs along it.
Vector3 OnPlane(Vector3 point, Vector3 direction, Vector3 planePoint, Vector3 normal) {
    const Vector3 u = glm::normalize(direction);
    const float along = glm::dot(normal, u);
    if (along == 0) {
        return Vector3(0);
    }
    // The height left to the plane, divided by how fast the line nears it, is the distance to go.
    // From (0, 10, 0) along (0, -1, 1) to the plane y = 0 that is about 14.1, which lands on (0,
    // 0, 10).
    return point + u * (glm::dot(normal, planePoint) - glm::dot(normal, point)) / along;
}

/// Moves `value` towards `centre` so that it lies within `limit` of it.
float Clamp(float value, float centre, float limit) {
    const float away = centre - value;
    if (std::abs(away) > limit) {
        // Takes off just the excess: 12 around a centre of 0 with a limit of 5 is 7 too far and
        // becomes 5.
        value += (away > 0 ? 1 : -1) * (std::abs(away) - limit);
    }
    return value;
}

} // namespace

void PlunLandItemPlacement::Describe(korvel::Properties<PlunLandItemPlacement>& properties) {
    properties.Field("ShadowMaterial", &PlunLandItemPlacement::ShadowMaterial);
    properties.Field("Ground", &PlunLandItemPlacement::Ground);
    properties.Field("SelectAudio", &PlunLandItemPlacement::SelectAudio);
    properties.Field("UnSelectAudio", &PlunLandItemPlacement::UnSelectAudio);
}

void PlunLandItemPlacement::OnCreate() {
    PlunLandInput::Tapped().Subscribe(
        this, [this](korvel::Vector2 position, const korvel::RaycastHit& hit) { onTapped(position, hit); });
    PlunLandInput::ColliderHoldStarted().Subscribe(
        this, [this](const korvel::RaycastHit& hit) { onHoldStarted(hit); });
    PlunLandInput::TouchEnded().Subscribe(this, [this] { onTouchEnded(); });
    PlunLandInput::SwipeMovedToPoint().Subscribe(this, [this](korvel::Vector2 point) { onDragged(point); });
    PlunLandInput::Twisted().Subscribe(this, [this](float amount) { onTwisted(amount); });
}

// The events are shared and their handlers hold `this`, so they must not outlast the component.
void PlunLandItemPlacement::OnDestroy() {
    PlunLandInput::Tapped().Unsubscribe(this);
    PlunLandInput::ColliderHoldStarted().Unsubscribe(this);
    PlunLandInput::TouchEnded().Unsubscribe(this);
    PlunLandInput::SwipeMovedToPoint().Unsubscribe(this);
    PlunLandInput::Twisted().Unsubscribe(this);
}

PlunLandItemComponent* PlunLandItemPlacement::SelectedItem() const {
    return selectedItem.Get();
}

void PlunLandItemPlacement::play(const korvel::Handle<korvel::AudioSource>& audio) {
    if (audio) {
        audio->Play();
    }
}

void PlunLandItemPlacement::OnUpdate(float deltaTime) {
    if (!heldItem) {
        return;
    }
    holdTimer += deltaTime;
    // Counted from when the recogniser reports the hold, not from the first touch. Lifting the
    // finger earlier clears `heldItem` and nothing is picked up.
    if (holdTimer > PickUpSeconds) {
        play(SelectAudio);
        selectedItem = heldItem;
        selectedItem->SetSelected(true);
        selectedOffset = Vector3(0);
        heldItem = nullptr;
    }
}

void PlunLandItemPlacement::onHoldStarted(const korvel::RaycastHit& hit) {
    // Only one item can be selected, so a hold is ignored until the current one has been put down.
    if (selectedItem || !hit.collider) {
        return;
    }
    if (auto* item = hit.collider->gameObject().GetComponentInParent<PlunLandItemComponent>()) {
        holdTimer = 0;
        heldItem = item;
    }
}

void PlunLandItemPlacement::onTouchEnded() {
    // Ends the touch, not the selection: the item stays picked up until a tap. The cleared offset
    // makes the next drag measure from wherever the finger lands.
    heldItem = nullptr;
    selectedOffset = Vector3(0);
}

void PlunLandItemPlacement::onDragged(korvel::Vector2 point) {
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!selectedItem || !camera || !Ground) {
        return;
    }
    korvel::Transform& item = selectedItem->transform();
    const korvel::Transform& view = camera->transform();
    const float distance = glm::length(view.Position() - item.Position());
    // A point in front of the camera at 0.8 of the item's distance, carried on to the ground along
    // the camera's forward direction. It need not lie right under the finger, since the offset
    // below takes up the difference.
    const Vector3 onScreen = camera->ScreenToWorldPoint({point.x, point.y, 0.8f * distance});
    const korvel::Transform& ground = Ground->transform();
    const Vector3 hit = OnPlane(onScreen, view.Forward(), ground.Position(), ground.Up());
    if (IsZero(selectedOffset)) {
        // Keeps the item from jumping to the finger. With the item at (2, 0, 3) and a first hit at
        // (2.5, 0, 3), the offset is (0.5, 0, 0) and the item stays; a hit at (3.5, 0, 3) then
        // moves it to (3, 0, 3).
        selectedOffset = hit - item.Position();
    }
    Vector3 target = hit - selectedOffset;
    const Vector3 centre = ground.Position();
    const Vector3 scale = ground.LossyScale();
    // The reach grows with the ground's scale and runs along the world's axes: at a scale of 2
    // around 0, an x of 13 becomes 10.
    target.x = Clamp(target.x, centre.x, 5 * scale.x);
    target.y = Clamp(target.y, centre.y, 5 * scale.z);
    target.z = Clamp(target.z, centre.z, 5 * scale.z);
    item.SetPosition(target);
    // Called for the tint alone; the tap that puts the item down asks again.
    selectedItem->CheckCollisions();
}

void PlunLandItemPlacement::onTwisted(float amount) {
    if (selectedItem) {
        selectedItem->transform().Rotate({0, amount, 0});
    }
}

// Needs a selected item. The selection is cleared before the event, so a listener that calls
// SetItemToPlace does not find this item still held and move or destroy it.
void PlunLandItemPlacement::putDown(bool recycled) {
    PlunLandItemComponent* item = selectedItem.Get();
    play(UnSelectAudio);
    item->SetSelected(false);
    selectedItem = nullptr;
    if (recycled) {
        ItemRecycled.Raise(item);
    } else {
        ItemPlaced.Raise(item);
    }
}

void PlunLandItemPlacement::onTapped(korvel::Vector2, const korvel::RaycastHit& hit) {
    // While an item is selected, a tap anywhere tries to put it down, whatever it hits.
    if (selectedItem) {
        switch (selectedItem->CheckCollisions()) {
        case PlunLandItemComponent::PlacementType::Recycler:
            putDown(true);
            break;
        case PlunLandItemComponent::PlacementType::Valid:
            putDown(false);
            break;
        // The item stays selected, so it can be dragged to a better place.
        case PlunLandItemComponent::PlacementType::Invalid:
            break;
        }
        return;
    }
    if (!hit.collider) {
        return;
    }
    if (auto* item = hit.collider->gameObject().GetComponentInParent<PlunLandItemComponent>()) {
        react(*item);
        PlunLandAnalytics::ItemTapped(item->Data.get());
    }
}

// Behaviours come first: the plain sound and "action" animation are only for items that have none.
void PlunLandItemPlacement::react(PlunLandItemComponent& item) {
    const auto behaviours = item.gameObject().GetComponentsInChildren<IPlunLandBehaviour>(true);
    if (!behaviours.empty()) {
        for (IPlunLandBehaviour* behaviour : behaviours) {
            behaviour->ToggleEnabled();
        }
        return;
    }
    if (auto* audio = item.gameObject().GetComponentInChildren<korvel::AudioSource>(true);
        audio && !audio->IsPlaying()) {
        audio->SetTime(0);
        audio->Play();
    }
    for (korvel::Animator* animator : item.gameObject().GetComponentsInChildren<korvel::Animator>(true)) {
        for (int layer = 0; layer < animator->LayerCount(); ++layer) {
            animator->Play("action", layer);
        }
    }
}

void PlunLandItemPlacement::PlaceExistingItem(PlunLandItemComponent* itemPrefab, const ItemPtr& item) {
    if (!itemPrefab || !item) {
        return;
    }
    korvel::GameObject* copy = GetScene().Instantiate(itemPrefab->gameObject(), &transform());
    auto* placed = copy->GetComponent<PlunLandItemComponent>();
    // The record itself, not a copy, so the placed item and the inventory share one state.
    placed->Data = item;
    copy->transform().SetLocalScale(Vector3(1));
    // Saved poses are relative to this component's object; a record without one puts the item at
    // its origin, unturned.
    copy->transform().SetLocalPosition(item->Position ? item->Position->ToVector3() : Vector3(0));
    copy->transform().SetLocalEulerAngles(item->Rotation ? item->Rotation->ToVector3() : Vector3(0));
    copy->SetActive(true);
}

// Lets go of the item held so far, then picks up a copy of the new one; null only lets go. An item
// with a saved position goes back there, any other is destroyed, and neither case raises
// ItemPlaced or ItemRecycled.
void PlunLandItemPlacement::SetItemToPlace(PlunLandItemComponent* item) {
    if (PlunLandItemComponent* held = selectedItem.Get()) {
        const auto& saved = held->Data ? held->Data->Position : std::nullopt;
        if (saved && !IsZero(saved->ToVector3())) {
            held->transform().SetParent(&transform());
            held->transform().SetLocalScale(Vector3(1));
            held->transform().SetLocalPosition(saved->ToVector3());
            held->transform().SetLocalEulerAngles(held->Data->Rotation ? held->Data->Rotation->ToVector3()
                                                                       : Vector3(0));
            held->SetSelected(false);
            // Renews the tint for the old place, since the item may still be red from where it was
            // dragged.
            held->CheckCollisions();
        } else {
            held->SetSelected(false);
            GetScene().Destroy(&held->gameObject());
        }
        selectedItem = nullptr;
    }
    if (!item) {
        return;
    }
    korvel::GameObject* copy = GetScene().Instantiate(item->gameObject(), &transform());
    if (Ground) {
        copy->transform().SetPositionAndRotation(Ground->transform().Position(),
                                                 Ground->transform().Rotation());
    }
    copy->transform().SetLocalScale(Vector3(1));
    selectedItem = copy->GetComponent<PlunLandItemComponent>();
    selectedItem->SetSelected(true);
    copy->SetActive(true);
    copy->transform().Rotate({0, 180, 0});
    // Just large enough not to count as unset, so the first drag brings the new item straight to
    // the finger instead of keeping its distance from the ground's centre. A hit at (3, 0, 2) puts
    // it at (3, 0, 1.99).
    selectedOffset = {0, 0, 0.01f};
    // Tints the item at once if something already stands where it appears.
    selectedItem->CheckCollisions();
}

} // namespace Korvel::Farm
