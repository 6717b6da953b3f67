#pragma once

#include "base/Event.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <vector>

namespace korvel {
class Animator;
class AudioSource;
} // namespace korvel

namespace Korvel::Farm {

class PlunLandItemComponent;
class PlunLandItemCreator;
class PlunLandMain;

/// The chest of rewards earned away from the farm: shown at farm start when rewards wait, opened
/// by a tap or by itself after 4.2 s, handing them out one by one through its item creator.
class PlunLandChest final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandChest>& properties);

    /// Seconds from the start until the chest opens by itself.
    static constexpr float OpenDelay = 4.2f;

    /// Every item of the chest has reached the inventory.
    korvel::Event<> ChestOpened;
    /// Has a state "open"; keeps its state while inactive.
    korvel::Handle<korvel::Animator> ChestAnimator;
    korvel::Handle<korvel::AudioSource> ChestAudioSource;
    /// Shown while the contents are doubled.
    korvel::Handle<korvel::GameObject> DoublePrice;

    /// Fills and shows the chest; starts it unless a friend-challenge prompt comes first.
    void SetChestItems(const std::vector<PlunLandItemComponent*>& itemList, bool showReferralPrompt);
    /// Makes it tappable and opens it 4.2 s later.
    void StartChest();
    /// Adds as many further kinds as it holds, all different, none unique or "logs".
    void DoubleUnclaimedItems(PlunLandMain& main);
    const std::vector<korvel::Handle<PlunLandItemComponent>>& ItemsInChest() const { return itemsInChest; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void setColliders(bool on);
    void open();
    void finish();

    std::vector<korvel::Handle<PlunLandItemComponent>> itemsInChest;
    korvel::Handle<PlunLandItemCreator> itemCreator;
    bool opening = false;
    bool finished = false;
};

} // namespace Korvel::Farm
