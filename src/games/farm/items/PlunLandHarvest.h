#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/creatures/IPlunLandBehaviour.h"

#include <string>

namespace korvel {
class AudioSource;
}

namespace Korvel::Farm {

class PlunLandItemComponent;
class PlunLandItemCreator;

/// A plant that grows by the wall clock through a young, a growing and a ripe look, and once ripe
/// gives its product on a tap, then grows again. Growth counts from its item's creation time, so it
/// goes on while the app is closed.
class PlunLandHarvest final : public korvel::Component, public IPlunLandBehaviour {
public:
    static void Describe(korvel::Properties<PlunLandHarvest>& properties);

    korvel::Handle<korvel::AudioSource> CutAudio;
    korvel::Handle<korvel::GameObject> State0Model;
    korvel::Handle<korvel::GameObject> State1Model;
    korvel::Handle<korvel::GameObject> State2Model;
    /// The kind given at harvest.
    std::string ProductItemId;
    /// Minutes a growth stage lasts.
    float MinutesToGrow = 60;

    void SetEnabled(bool) override {}
    /// The tap: cuts a ripe plant, once until its product has arrived.
    void ToggleEnabled() override;
    /// Ends a harvest without waiting for the delivery.
    void animationStep2();
    int CurrentState() const { return currentState; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate(float deltaTime) override;
    int growthStage() const;
    void applyStage(int stage);
    void giveProduct();
    void harvestDone();

    korvel::Handle<PlunLandItemCreator> itemCreator;
    korvel::Handle<PlunLandItemComponent> itemComponent;
    int currentState = 0;
    bool harvesting = false;
};

} // namespace Korvel::Farm
