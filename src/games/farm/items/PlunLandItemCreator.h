#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/save/PlunLandItem.h"

#include <vector>

namespace korvel {
class Animator;
class AudioSource;
} // namespace korvel

namespace Korvel::Farm {

class PlunLandItemComponent;
class PlunLandUIController;

/// The reward animation of the chest, the harvest and the recycler: shows each new item above
/// its holder for a moment, flies it into the inventory button, then announces the new records.
class PlunLandItemCreator final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandItemCreator>& properties);

    /// Every run's new records, from whichever creator ran it.
    static korvel::Event<const std::vector<ItemPtr>&>& ItemsCreated();

    /// Where each new item is shown; its animator has a state "show".
    korvel::Handle<korvel::GameObject> ItemHolder;
    float CloneScale = 1;
    /// Seconds before the first item shows.
    float StartDelay = 0;
    /// Seconds each copy stays at the holder.
    float ItemHangTime = 1;
    /// Share of its remaining way a flying copy covers a second.
    float ItemToUILerpSpeed = 5;
    /// World units at which a flying copy has arrived.
    float ItemToUILerpThreshold = 0.01f;

    /// Starts a run over the templates (a new run replaces one in progress).
    void CloneItemsToInventory(const std::vector<PlunLandItemComponent*>& itemComponents, bool playAction);
    bool IsOpening() const { return opening; }

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void show();
    void fly(float deltaTime);

    korvel::Handle<korvel::Animator> itemHolderAnimator;
    korvel::Handle<korvel::AudioSource> itemHolderAudioSource;
    std::vector<korvel::Handle<PlunLandItemComponent>> itemsToLerp;
    std::vector<ItemPtr> createdItems;
    bool opening = false;
    bool playOnAwake = false;
    float openTimer = 0;
    std::size_t itemIndex = 0;
    korvel::Handle<korvel::GameObject> currentClone;
    korvel::Handle<PlunLandUIController> uiController;
};

} // namespace Korvel::Farm
