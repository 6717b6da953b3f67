/*
 * Holds reward templates and passes them to the item creator on the same object when the chest
 * opens. SetChestItems fills it, and StartChest arms both ways of opening, the tap and the timer.
 * The creator's ItemsCreated event then leads to finish, which raises ChestOpened and hides the
 * chest. An opened chest does not open again.
 */
#include "games/farm/items/PlunLandChest.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "games/farm/PlunLandMain.h"
#include "games/farm/items/PlunLandInput.h"
#include "games/farm/items/PlunLandItemComponent.h"
#include "games/farm/items/PlunLandItemCreator.h"
#include "games/farm/save/PlunLandDraw.h"

namespace Korvel::Farm {

void PlunLandChest::Describe(korvel::Properties<PlunLandChest>& properties) {
    properties.Field("ChestAnimator", &PlunLandChest::ChestAnimator);
    properties.Field("ChestAudioSource", &PlunLandChest::ChestAudioSource);
    properties.Field("DoublePrice", &PlunLandChest::DoublePrice);
}

void PlunLandChest::OnStart() {
    PlunLandInput::Tapped().Subscribe(this, [this](korvel::Vector2, const korvel::RaycastHit& hit) {
        // The tap event reports hits on other objects too, so only a hit on the chest's own object
        // counts.
        if (hit.collider && &hit.collider->gameObject() == &gameObject()) {
            open();
        }
    });
}

// Both events are static and outlive the chest, so handlers that hold `this` must be removed here.
void PlunLandChest::OnDestroy() {
    PlunLandInput::Tapped().Unsubscribe(this);
    PlunLandItemCreator::ItemsCreated().Unsubscribe(this);
}

void PlunLandChest::setColliders(bool on) {
    for (korvel::Collider* collider : gameObject().GetComponentsInChildren<korvel::Collider>(true)) {
        collider->SetEnabled(on);
    }
}

void PlunLandChest::SetChestItems(const std::vector<PlunLandItemComponent*>& itemList,
                                  bool showReferralPrompt) {
    if (!itemList.empty()) {
        gameObject().SetActive(true);
    }
    itemsInChest.assign(itemList.begin(), itemList.end());
    if (showReferralPrompt) {
        // Not tappable while the prompt is up; the farm starts the chest on the answer.
        setColliders(false);
    } else {
        StartChest();
    }
}

void PlunLandChest::StartChest() {
    setColliders(true);
    Invoke("open", OpenDelay, [this] { open(); });
}

void PlunLandChest::open() {
    // The tap and the timer can both arrive; whichever comes second finds one of these flags set
    // and does nothing.
    if (opening || finished) {
        return;
    }
    if (ChestAnimator) {
        ChestAnimator->Play("open");
    }
    if (ChestAudioSource && ChestAudioSource->Clip) {
        ChestAudioSource->Play();
    }
    opening = true;
    itemCreator = GetComponent<PlunLandItemCreator>();
    if (!itemCreator) {
        // With nothing to hand out the items, the chest still finishes, so listeners of
        // ChestOpened are not left waiting.
        finish();
        return;
    }
    // Subscribed before the cloning starts, so that no event raised during that call is missed. An
    // event that arrives while the creator is still opening does not finish the chest.
    PlunLandItemCreator::ItemsCreated().Subscribe(this, [this](const std::vector<ItemPtr>&) {
        if (itemCreator && !itemCreator->IsOpening()) {
            finish();
        }
    });
    std::vector<PlunLandItemComponent*> items;
    for (const auto& item : itemsInChest) {
        items.push_back(item.Get());
    }
    itemCreator->CloneItemsToInventory(items, false);
}

void PlunLandChest::finish() {
    PlunLandItemCreator::ItemsCreated().Unsubscribe(this);
    // Set before the event is raised, so a listener that leads back to open() has no effect.
    finished = true;
    ChestOpened.Raise();
    opening = false;
    if (DoublePrice) {
        DoublePrice->SetActive(false);
    }
    gameObject().SetActive(false);
}

// Call it after SetChestItems, which replaces the list, and before the chest opens, which copies
// it. The draw is sized before anything is added: a chest of 2 asks for 2 more and ends with at
// most 4, as a pick without a template is passed over.
void PlunLandChest::DoubleUnclaimedItems(PlunLandMain& main) {
    if (DoublePrice) {
        DoublePrice->SetActive(true);
    }
    const auto picks = DrawKinds(main.GetInventory().Items, itemsInChest.size(), IsRewardKind);
    for (const ItemPtr& pick : picks) {
        if (PlunLandItemComponent* itemTemplate = main.GetItemPrefab(pick->ID)) {
            itemsInChest.emplace_back(itemTemplate);
        }
    }
}

} // namespace Korvel::Farm
