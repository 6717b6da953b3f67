/*
 * Plays the reward animation one step per update and announces the new records at its end.
 * CloneItemsToInventory builds the records first and sets the start delay; after that an update
 * waits, flies the current copy, shows the next item or, with none left, raises the event.
 * `currentClone` tells flying from showing, and one timer serves both the start delay and the hang
 * time. Since the records exist before anything is shown, a missing holder or camera shortens the
 * show but does not stop the delivery.
 */
#include "games/farm/items/PlunLandItemCreator.h"

#include "base/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Scene.h"
#include "games/farm/items/PlunLandItemComponent.h"
#include "games/farm/ui/PlunLandUIController.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace Korvel::Farm {
namespace {

struct CreatorEvents {
    korvel::Event<const std::vector<ItemPtr>&> itemsCreated;
};

} // namespace

void PlunLandItemCreator::Describe(korvel::Properties<PlunLandItemCreator>& properties) {
    properties.Field("ItemHolder", &PlunLandItemCreator::ItemHolder);
    properties.Field("CloneScale", &PlunLandItemCreator::CloneScale);
    properties.Field("StartDelay", &PlunLandItemCreator::StartDelay);
    properties.Field("ItemHangTime", &PlunLandItemCreator::ItemHangTime);
    properties.Field("ItemToUILerpSpeed", &PlunLandItemCreator::ItemToUILerpSpeed);
    properties.Field("ItemToUILerpThreshold", &PlunLandItemCreator::ItemToUILerpThreshold);
}

korvel::Event<const std::vector<ItemPtr>&>& PlunLandItemCreator::ItemsCreated() {
    return korvel::Static<CreatorEvents>().itemsCreated;
}

void PlunLandItemCreator::OnStart() {
    if (ItemHolder) {
        itemHolderAnimator = ItemHolder->GetComponent<korvel::Animator>();
        itemHolderAudioSource = ItemHolder->GetComponent<korvel::AudioSource>();
    }
    uiController = GetScene().FindObjectOfType<PlunLandUIController>(true);
}

void PlunLandItemCreator::CloneItemsToInventory(const std::vector<PlunLandItemComponent*>& itemComponents,
                                                bool playAction) {
    // The replaced run ends without an event, and its records are dropped below.
    if (currentClone) {
        GetScene().Destroy(currentClone.Get());
        currentClone = nullptr;
    }
    itemIndex = 0;
    // Missing templates stay in this list though they give no record: {A, null, B} makes three
    // show steps and two records.
    itemsToLerp.assign(itemComponents.begin(), itemComponents.end());
    createdItems.clear();
    for (PlunLandItemComponent* item : itemComponents) {
        // A missing template gives nothing.
        if (!item || !item->Data) {
            continue;
        }
        // A new record with just the kind's ID, so the template's own record is not shared with
        // the inventory.
        auto created = std::make_shared<PlunLandItem>(item->Data->ID);
        created->Claimed = true;
        createdItems.push_back(std::move(created));
    }
    opening = true;
    openTimer = StartDelay;
    playOnAwake = playAction;
}

void PlunLandItemCreator::OnUpdate(float deltaTime) {
    if (!opening) {
        return;
    }
    // The update that uses up the timer still only waits: a hang time of 1 at half-second updates
    // takes two of them, and the flight starts on the third.
    if (openTimer > 0) {
        openTimer -= deltaTime;
        return;
    }
    // Tested before the index, so the run cannot end while its last copy is still flying.
    if (currentClone) {
        fly(deltaTime);
    } else if (itemIndex >= itemsToLerp.size()) {
        // Cleared before the event, since a handler that starts a new run sets it again.
        opening = false;
        // A copy: listeners may start the next run from their handler.
        const std::vector<ItemPtr> created = createdItems;
        ItemsCreated().Raise(created);
    } else {
        show();
    }
}

void PlunLandItemCreator::show() {
    PlunLandItemComponent* item = itemsToLerp[itemIndex].Get();
    // Moves on before the early return below; otherwise a missing item or holder would hold the
    // run at the same index for good.
    ++itemIndex;
    if (itemHolderAnimator) {
        itemHolderAnimator->Play("show", -1, 0);
    }
    if (itemHolderAudioSource && itemHolderAudioSource->Clip) {
        itemHolderAudioSource->Play();
    }
    if (!item || !ItemHolder) {
        return;
    }
    korvel::GameObject* copy = GetScene().Instantiate(item->gameObject(), &ItemHolder->transform());
    copy->transform().SetLocalScale(korvel::Vector3(CloneScale));
    copy->transform().SetLocalPosition(korvel::Vector3(0));
    copy->transform().SetRotation(ItemHolder->transform().Rotation());
    for (korvel::Collider* collider : copy->GetComponentsInChildren<korvel::Collider>(true)) {
        collider->SetEnabled(false);
    }
    // A shown copy is no item of the farm: it takes no part in placement checks.
    if (auto* shown = copy->GetComponent<PlunLandItemComponent>()) {
        shown->SetEnabled(false);
    }
    // Activated once its colliders are off, and before the search for an animator, which does not
    // ask for inactive objects.
    copy->SetActive(true);
    if (playOnAwake) {
        if (auto* animator = copy->GetComponentInChildren<korvel::Animator>()) {
            animator->Play("action", -1, 0);
        }
    }
    currentClone = copy;
    openTimer = ItemHangTime;
}

void PlunLandItemCreator::fly(float deltaTime) {
    const korvel::Camera* camera = korvel::Camera::Main();
    // With nowhere to fly to, the copy is dropped and the run goes on to the next item.
    if (!camera || !uiController) {
        GetScene().Destroy(currentClone.Get());
        currentClone = nullptr;
        return;
    }
    // Worked out anew on each update, so the flight still ends at the button when the camera
    // moves.
    const korvel::Vector3 target =
        camera->ScreenToWorldPoint(uiController->GetInventoryButtonScreenPosition());
    korvel::Transform& clone = currentClone->transform();
    if (glm::length(clone.Position() - target) > ItemToUILerpThreshold) {
        // A share of the way that is left: at speed 5, an update of 0.02 seconds covers a tenth.
        // The cap makes a long update land on the target instead of passing it. Such steps only
        // come nearer and nearer, so the threshold has to end the flight: from 1 unit away, tenths
        // reach 0.01 after 44 updates.
        const float step = std::min(1.0f, ItemToUILerpSpeed * deltaTime);
        clone.SetPosition(glm::mix(clone.Position(), target, step));
        clone.SetLocalScale(glm::mix(clone.LocalScale(), korvel::Vector3(0), step));
        return;
    }
    GetScene().Destroy(currentClone.Get());
    currentClone = nullptr;
}

} // namespace Korvel::Farm
