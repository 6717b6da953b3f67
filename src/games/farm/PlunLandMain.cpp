/*
 * Runs the farm from loading to play. OnCreate loads the inventory, collects the item prefabs,
 * puts placed items back and hands unclaimed rewards to the chest. The land is shown once the
 * chest has been opened, or straight away when there is nothing to open. From then on OnUpdate
 * counts down to the delayed prompts, while the events for placed, recycled and created items
 * change the inventory, save it and have the inventory display rebuilt. All these paths share the
 * one inventory object that OnCreate loads.
 */
#include "games/farm/PlunLandMain.h"

#include "client/Config.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "games/farm/PlunLandAnalytics.h"
#include "games/farm/PlunLandReferral.h"
#include "games/farm/items/PlunLandChest.h"
#include "games/farm/items/PlunLandItemComponent.h"
#include "games/farm/items/PlunLandItemCreator.h"
#include "games/farm/items/PlunLandItemPlacement.h"
#include "games/farm/items/PlunLandRecycler.h"
#include "games/farm/save/PlunLandDraw.h"
#include "games/farm/save/PlunLandStorage.h"
#include "games/farm/ui/PlunLandUIController.h"
#include "platform/Preferences.h"
#include "services/push/PushNotificator.h"

#include <algorithm>

namespace Korvel::Farm {

void PlunLandMain::Describe(korvel::Properties<PlunLandMain>& properties) {
    properties.Field("ItemPrefabContainer", &PlunLandMain::ItemPrefabContainer);
    properties.Field("IntroAudio", &PlunLandMain::IntroAudio);
    properties.Field("NotificationOptInDelay", &PlunLandMain::NotificationOptInDelay);
    properties.Field("DebugInventory", &PlunLandMain::DebugInventory);
    properties.Field("LateReferralPrompt", &PlunLandMain::LateReferralPrompt);
    properties.Field("ReferralDelay", &PlunLandMain::ReferralDelay);
}

// Searches the prefabs that OnCreate collected. The first match wins, and an ID without a prefab
// gives null.
PlunLandItemComponent* PlunLandMain::GetItemPrefab(const std::string& id) const {
    for (const auto& prefab : itemPrefabs) {
        if (prefab && prefab->Data && prefab->Data->ID == id) {
            return prefab.Get();
        }
    }
    return nullptr;
}

void PlunLandMain::save() {
    PlunLandStorage::Save(*inventory);
}

void PlunLandMain::UpdateItemCreatedTime(const PlunLandItem& item) {
    inventory->UpdateItemCreatedTime(item);
    save();
}

void PlunLandMain::OnCreate() {
    uiController = gameObject().GetComponentInChildren<PlunLandUIController>(true);
    chest = gameObject().GetComponentInChildren<PlunLandChest>(true);
    referral = gameObject().GetComponentInChildren<PlunLandReferral>(true);
    if (referral) {
        referral->Init(LateReferralPrompt);
        referral->ReferralClicked.Subscribe(this, [this](bool challenged) { onReferralClicked(challenged); });
    }
    itemPlacement = gameObject().GetComponentInChildren<PlunLandItemPlacement>(true);
    if (itemPlacement) {
        itemPlacement->ItemPlaced.Subscribe(this,
                                            [this](PlunLandItemComponent* item) { onItemPlaced(item); });
        itemPlacement->ItemRecycled.Subscribe(this,
                                              [this](PlunLandItemComponent* item) { onItemRecycled(item); });
    }
    PlunLandItemCreator::ItemsCreated().Subscribe(
        this, [this](const std::vector<ItemPtr>& items) { itemsCreated(items); });
    inventory = PlunLandStorage::Load(DebugInventory);

    // The prefabs have to be collected before the placed items are restored and the rewards handed
    // out, since both look them up with GetItemPrefab.
    if (ItemPrefabContainer) {
        for (auto* prefab : ItemPrefabContainer->GetComponentsInChildren<PlunLandItemComponent>(true)) {
            itemPrefabs.emplace_back(prefab);
            // Adds just the kinds the loaded inventory lacks, so a prefab that is new since the
            // last save becomes known without doubling the others.
            if (prefab->Data && !PlunLandInventory::FindKind(inventory->Items, prefab->Data->ID)) {
                inventory->AddInventoryItem(prefab->Data);
            }
        }
    }
    if (itemPlacement) {
        // Loops over a copy, so placing an item may change PlacedItems without breaking the
        // iteration.
        for (const ItemPtr& placed : std::vector<ItemPtr>(inventory->PlacedItems)) {
            if (placed) {
                itemPlacement->PlaceExistingItem(GetItemPrefab(placed->ID), placed);
            }
        }
    }
    handOutRewards();
}

void PlunLandMain::handOutRewards() {
    // Removal waits until the loop over OwnedItems is done, because it changes that list. With
    // three unclaimed items of which one has no prefab, waiting holds three and templates two.
    std::vector<ItemPtr> waiting;
    std::vector<PlunLandItemComponent*> templates;
    for (const ItemPtr& owned : inventory->OwnedItems) {
        if (owned && !owned->Claimed) {
            waiting.push_back(owned);
            if (PlunLandItemComponent* prefab = GetItemPrefab(owned->ID)) {
                templates.push_back(prefab);
            }
        }
    }
    // Not saved yet: rewards not handed out by the time the app ends are still there next time.
    for (const ItemPtr& item : waiting) {
        inventory->RemoveItem(item);
    }
    if (templates.empty() || !chest) {
        showPlunLand();
        return;
    }
    chest->ChestOpened.Subscribe(this, [this] { chestOpened(); });
    // The early prompt belongs to the chest, so it is due only when the late mode is off. In that
    // mode the click handler starts the chest.
    const bool promptDue = referral && !LateReferralPrompt && referral->IsEligible(false);
    if (referral) {
        referral->SetPopup(promptDue);
    }
    chest->SetChestItems(templates, promptDue);
    // In late mode the prompt appears after the land is shown, too late for the current chest. The
    // flag saved at that time is applied here, on a later start.
    if (LateReferralPrompt && inventory->DoubleNextChest) {
        chest->DoubleUnclaimedItems(*this);
    }
}

// In early mode the chest starts whether or not the player challenged someone, and doubling has to
// come before StartChest. In late mode a challenge is only noted and saved for the next chest.
void PlunLandMain::onReferralClicked(bool challenged) {
    if (!LateReferralPrompt) {
        if (challenged && chest) {
            chest->DoubleUnclaimedItems(*this);
        }
        if (chest) {
            chest->StartChest();
        }
        return;
    }
    if (challenged) {
        inventory->DoubleNextChest = true;
        save();
    }
}

void PlunLandMain::chestOpened() {
    if (chest) {
        // Unsubscribing keeps a further opening of the chest from showing the land again.
        chest->ChestOpened.Unsubscribe(this);
    }
    showPlunLand();
}

void PlunLandMain::showPlunLand() {
    shown = true;
    if (itemPlacement) {
        if (auto* animator = itemPlacement->GetComponent<korvel::Animator>()) {
            animator->Play("show");
        }
    }
    if (uiController) {
        uiController->SetInventoryButtonInteractable(true);
    }
    // The flag is cleared and saved before the audio starts, so the intro is begun here once per
    // save, even if the app ends while it plays.
    if (inventory->FirstTimePlacing) {
        inventory->FirstTimePlacing = false;
        save();
        if (IntroAudio) {
            IntroAudio->Play();
        }
    }
    if (referral) {
        shouldPromptReferral = LateReferralPrompt && referral->IsEligible(true);
    }
    // A missing key reads as 0 and starts the delayed opt-in. A stored 1 registers at once, and
    // other values do nothing.
    switch (korvel::Preferences::GetInt(Config::NotificationConsentKey, 0)) {
    case 1:
        registerPush();
        break;
    case 0:
        shouldPromptOptIn = true;
        break;
    default:
        break;
    }
}

void PlunLandMain::registerPush() const {
    if (auto* push = GetScene().FindObjectOfType<Utils::PushNotificator>()) {
        push->RegisterCampaignID(PushCampaignId);
    }
}

void PlunLandMain::OnUpdate(float deltaTime) {
    if (IntroAudio && IntroAudio->IsPlaying()) {
        introAudioTime += deltaTime;
    }
    if (shouldPromptOptIn) {
        // The field itself is the countdown, and the action comes on the frame after it reaches
        // zero. With a delay of 1 and frames of 0.5 seconds, two frames count down and the third
        // registers.
        if (NotificationOptInDelay > 0) {
            NotificationOptInDelay -= deltaTime;
        } else {
            registerPush();
            shouldPromptOptIn = false;
        }
    }
    if (shouldPromptReferral) {
        if (ReferralDelay > 0) {
            ReferralDelay -= deltaTime;
        } else {
            if (referral) {
                referral->SetPopup(true);
            }
            shouldPromptReferral = false;
        }
    }
    // Gravity is set anew each frame because it follows this object's own up direction, so things
    // fall towards the land even when it is tilted. Upright, it is (0, -9.81, 0).
    korvel::Physics::SetGravity(transform().Up() * -9.81f);
}

void PlunLandMain::OnDisable() {
    wasDisabled = true;
}

void PlunLandMain::OnEnable() {
    // The first enable has no disable before it and is not a resume, so it leaves the audio alone.
    if (!wasDisabled || !IntroAudio || !IntroAudio->Clip) {
        return;
    }
    if (introAudioTime > -1 && introAudioTime < IntroAudio->Clip->Length()) {
        // Resumed a second early, and never before the start.
        IntroAudio->SetTime(std::max(0.0f, introAudioTime));
        IntroAudio->Play();
    }
}

void PlunLandMain::OnDestroy() {
    if (itemPlacement) {
        itemPlacement->ItemPlaced.Unsubscribe(this);
        itemPlacement->ItemRecycled.Unsubscribe(this);
    }
    // This event is reached through the class and not through an instance, so it does not go away
    // with this component.
    PlunLandItemCreator::ItemsCreated().Unsubscribe(this);
}

void PlunLandMain::onItemPlaced(PlunLandItemComponent* component) {
    const ItemPtr& record = component->Data;
    PlunLandAnalytics::ItemPlaced(record.get());
    // The position and angles go into the record before the save, so the stored item has its new
    // place. They are local, relative to the parent.
    record->Place(component->transform().LocalPosition(), component->transform().LocalEulerAngles());
    inventory->PlaceItem(record);
    save();
    if (uiController) {
        uiController->RebuildInventory();
    }
}

void PlunLandMain::onItemRecycled(PlunLandItemComponent* component) {
    const ItemPtr record = component->Data;
    PlunLandAnalytics::ItemRecycled(record.get());
    inventory->RecycleItem(record);
    // The count is taken before the list is emptied, so the recycler is told 3 on the third item,
    // not 0. That third item also draws one random kind that is not unique as a reward; without a
    // match the reward stays null.
    const int count = static_cast<int>(inventory->RecycledItems.size());
    PlunLandItemComponent* reward = nullptr;
    if (count > 2) {
        inventory->RecycledItems.clear();
        const auto picks =
            DrawKinds(inventory->Items, 1, [](const PlunLandItem& item) { return !item.Unique; });
        if (!picks.empty()) {
            reward = GetItemPrefab(picks.front()->ID);
        }
    }
    // Looked up on first use and then kept; the search repeats only while none is found.
    if (!recycler) {
        recycler = GetScene().FindObjectOfType<PlunLandRecycler>();
    }
    if (recycler) {
        recycler->SetRecycledItemCount(count, reward);
    }
    GetScene().Destroy(&component->gameObject());
    save();
    if (uiController) {
        uiController->RebuildInventory();
    }
}

// Adds the whole batch before saving, so several items cost one save and one rebuild.
void PlunLandMain::itemsCreated(const std::vector<ItemPtr>& items) {
    for (const ItemPtr& item : items) {
        inventory->AddOwnedItem(item);
    }
    save();
    if (uiController) {
        uiController->RebuildInventory();
        uiController->SetNewItemsAvailable(true);
    }
}

} // namespace Korvel::Farm
