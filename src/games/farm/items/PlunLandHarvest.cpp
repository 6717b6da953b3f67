/*
 * Turns the age of the item's record into a growth stage on each update and shows the look that
 * belongs to it. A tap on a ripe plant starts the cut; 1.5 seconds later the product's template
 * goes to the item creator, whose event ends the harvest. The end hands the record over for its
 * new creation time and brings the young look back. Between the tap and that end, `harvesting`
 * turns further taps away.
 */
#include "games/farm/items/PlunLandHarvest.h"

#include "base/Clock.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "games/farm/PlunLandMain.h"
#include "games/farm/items/PlunLandItemComponent.h"
#include "games/farm/items/PlunLandItemCreator.h"

#include <cmath>

namespace Korvel::Farm {
namespace {

void Show(const korvel::Handle<korvel::GameObject>& look, bool shown) {
    if (look) {
        look->SetActive(shown);
    }
}

} // namespace

void PlunLandHarvest::Describe(korvel::Properties<PlunLandHarvest>& properties) {
    properties.Field("CutAudio", &PlunLandHarvest::CutAudio);
    properties.Field("State0Model", &PlunLandHarvest::State0Model);
    properties.Field("State1Model", &PlunLandHarvest::State1Model);
    properties.Field("State2Model", &PlunLandHarvest::State2Model);
    properties.Field("ProductItemId", &PlunLandHarvest::ProductItemId);
    properties.Field("MinutesToGrow", &PlunLandHarvest::MinutesToGrow);
}

void PlunLandHarvest::OnStart() {
    itemCreator = GetComponent<PlunLandItemCreator>();
    itemComponent = GetComponent<PlunLandItemComponent>();
}

void PlunLandHarvest::OnDestroy() {
    PlunLandItemCreator::ItemsCreated().Unsubscribe(this);
}

int PlunLandHarvest::growthStage() const {
    if (!itemComponent || !itemComponent->Data) {
        return 0;
    }
    const double minutes =
        korvel::Clock::Current().UtcNow().SecondsSince(itemComponent->Data->CreatedTime.ToUniversal()) / 60;
    if (MinutesToGrow <= 0) {
        return minutes < 0 ? -1 : 2;
    }
    // Rounding down matters below zero: at 60 minutes a stage, an age of -1 minute gives -1, where
    // a plain cast would give 0. An age of 90 gives 1, and 200 gives 3, which counts as ripe just
    // like 2.
    return static_cast<int>(std::floor(minutes / MinutesToGrow));
}

void PlunLandHarvest::OnUpdate(float) {
    applyStage(growthStage());
}

void PlunLandHarvest::applyStage(int stage) {
    if (stage < 0 && itemComponent && itemComponent->Data) {
        // A creation time in the future: the plant counts as a week old.
        itemComponent->Data->CreatedTime = korvel::Clock::Current().UtcNow().AddDays(-7);
        itemComponent->Data->CreatedTime.kind = korvel::DateTimeKind::Utc;
    }
    // Stages above 1 share the ripe look, so going from 2 to 3 changes nothing. This also keeps
    // looks hidden after a cut from coming back on the next update.
    if (stage == currentState || (stage > 1 && currentState > 1)) {
        return;
    }
    currentState = stage;
    if (stage == 0 || stage == 1) {
        Show(State0Model, stage == 0);
        Show(State1Model, stage == 1);
        Show(State2Model, false);
    } else {
        Show(State0Model, false);
        Show(State1Model, false);
        Show(State2Model, true);
    }
}

void PlunLandHarvest::ToggleEnabled() {
    // A cut plant waits for its product: further taps would give more.
    if (currentState <= 1 || harvesting) {
        return;
    }
    harvesting = true;
    if (CutAudio) {
        CutAudio->Play();
    }
    if (State2Model) {
        if (auto* animator = State2Model->GetComponentInChildren<korvel::Animator>()) {
            animator->Play("action");
        }
    }
    Invoke("give", 1.5f, [this] { giveProduct(); });
    // Hides the plant only while the product is still on its way; once the harvest has ended, the
    // young look must stay.
    Invoke("hide", 2, [this] {
        if (harvesting) {
            Show(State0Model, false);
            Show(State1Model, false);
            Show(State2Model, false);
        }
    });
}

void PlunLandHarvest::giveProduct() {
    PlunLandMain* main = GetScene().FindObjectOfType<PlunLandMain>();
    if (!main) {
        harvesting = false;
        return;
    }
    PlunLandItemComponent* product = main->GetItemPrefab(ProductItemId);
    if (!itemCreator) {
        itemCreator = GetComponent<PlunLandItemCreator>();
    }
    if (!product || !itemCreator) {
        harvestDone();
        return;
    }
    // Listens for one run only; left subscribed, it would reset the plant after later runs too.
    PlunLandItemCreator::ItemsCreated().Subscribe(this, [this](const std::vector<ItemPtr>&) {
        PlunLandItemCreator::ItemsCreated().Unsubscribe(this);
        harvestDone();
    });
    itemCreator->CloneItemsToInventory({product}, true);
}

void PlunLandHarvest::animationStep2() {
    harvestDone();
}

void PlunLandHarvest::harvestDone() {
    harvesting = false;
    if (PlunLandMain* main = GetScene().FindObjectOfType<PlunLandMain>();
        main && itemComponent && itemComponent->Data) {
        // Growth is counted from this time, so a record keeping the old one would read as ripe
        // again on the next update.
        main->UpdateItemCreatedTime(*itemComponent->Data);
    }
    // Shown whatever the stage was, and kept: the young look is what remains after a harvest.
    currentState = -1;
    // With `currentState` at 0 already, applyStage would return early; the -1 makes it set the
    // looks.
    applyStage(0);
    currentState = 0;
}

} // namespace Korvel::Farm
