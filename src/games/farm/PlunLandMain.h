#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/save/PlunLandInventory.h"

#include <memory>
#include <vector>

namespace korvel {
class AudioSource;
}

namespace Korvel::Farm {

class PlunLandChest;
class PlunLandItemComponent;
class PlunLandItemPlacement;
class PlunLandRecycler;
class PlunLandReferral;
class PlunLandUIController;

/// The farm game's root, arriving in a scene package. At creation it wires its children together,
/// loads the save, learns the catalogue from the item templates below ItemPrefabContainer,
/// re-creates the placed items and then shows the farm, at once or once the chest has handed out
/// the rewards that wait. Every change of the inventory is saved at once.
class PlunLandMain final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandMain>& properties);

    /// The push-notification campaign the farm registers for.
    static constexpr const char* PushCampaignId = "PlunTumblebin";

    /// Parent of every item template.
    korvel::Handle<korvel::GameObject> ItemPrefabContainer;
    /// Played the first time the farm is shown.
    korvel::Handle<korvel::AudioSource> IntroAudio;
    /// Seconds before the push registration of a player not yet asked.
    float NotificationOptInDelay = 0;
    /// A new player starts with one of every kind.
    bool DebugInventory = false;
    /// The friend challenge comes after the farm is shown, and a challenge doubles later chests.
    bool LateReferralPrompt = false;
    /// Seconds before the late friend challenge.
    float ReferralDelay = 0;

    /// The first template of kind `id`, or null.
    PlunLandItemComponent* GetItemPrefab(const std::string& id) const;
    /// The harvested item grows anew from now; saved.
    void UpdateItemCreatedTime(const PlunLandItem& item);
    PlunLandInventory& GetInventory() { return *inventory; }
    /// Whether the farm has been shown this start.
    bool IsShown() const { return shown; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate(float deltaTime) override;
    void onItemPlaced(PlunLandItemComponent* component);
    void onItemRecycled(PlunLandItemComponent* component);
    void itemsCreated(const std::vector<ItemPtr>& items);
    void onReferralClicked(bool challenged);
    void chestOpened();
    void handOutRewards();
    void showPlunLand();
    void save();
    void registerPush() const;

    std::shared_ptr<PlunLandInventory> inventory;
    korvel::Handle<PlunLandItemPlacement> itemPlacement;
    korvel::Handle<PlunLandUIController> uiController;
    korvel::Handle<PlunLandChest> chest;
    korvel::Handle<PlunLandReferral> referral;
    korvel::Handle<PlunLandRecycler> recycler;
    std::vector<korvel::Handle<PlunLandItemComponent>> itemPrefabs;
    float introAudioTime = -1;
    bool shouldPromptOptIn = false;
    bool shouldPromptReferral = false;
    bool shown = false;
    bool wasDisabled = false;
};

} // namespace Korvel::Farm
