/*
 * Shows the recycler's progress on its lamps and runs the timed chest sequence when an item is
 * due. SetRecycledItemCount starts it, openChest and deliver each follow after an Invoke delay of
 * 1, and deliver hands the stored template to the item creator. The static ItemsCreated event then
 * leads to delivered, which puts chest and lamps back to rest. The inventory's count is read once,
 * in OnStart; after that the caller supplies it.
 */
#include "games/farm/items/PlunLandRecycler.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "games/farm/PlunLandMain.h"
#include "games/farm/items/PlunLandItemComponent.h"
#include "games/farm/items/PlunLandItemCreator.h"

namespace Korvel::Farm {

void PlunLandRecycler::Describe(korvel::Properties<PlunLandRecycler>& properties) {
    properties.Field("Light1Renderer", &PlunLandRecycler::Light1Renderer);
    properties.Field("Light2Renderer", &PlunLandRecycler::Light2Renderer);
    properties.Field("Light3Renderer", &PlunLandRecycler::Light3Renderer);
    properties.Field("ChestAnimator", &PlunLandRecycler::ChestAnimator);
    properties.Field("ChestParentAnimator", &PlunLandRecycler::ChestParentAnimator);
    properties.Field("RecyclerAnimator", &PlunLandRecycler::RecyclerAnimator);
}

void PlunLandRecycler::setLamp(const korvel::Handle<korvel::Renderer>& lamp, bool lit) {
    if (!lamp) {
        return;
    }
    if (auto material = lamp->GetMaterial()) {
        material->SetColor("_EmissionColor", lit ? korvel::Color{1, 1, 1, 1} : korvel::Color{0, 0, 0, 1});
    }
}

void PlunLandRecycler::play(const korvel::Handle<korvel::Animator>& animator, const char* state) {
    if (animator) {
        animator->Play(state);
    }
}

// Brings the lamps in line with the inventory's recycled items: a count of 1 lights the first
// lamp, 2 lights both, and 0 or 3 leaves both dark.
void PlunLandRecycler::OnStart() {
    PlunLandMain* main = gameObject().GetComponentInParent<PlunLandMain>();
    if (!main) {
        return;
    }
    const std::size_t count = main->GetInventory().RecycledItems.size();
    setLamp(Light1Renderer, count == 1 || count == 2);
    setLamp(Light2Renderer, count == 2);
}

// The event is static and can outlive this component, while its handler captures `this`;
// destruction between deliver and delivered must therefore drop the subscription.
void PlunLandRecycler::OnDestroy() {
    PlunLandItemCreator::ItemsCreated().Unsubscribe(this);
}

void PlunLandRecycler::SetRecycledItemCount(int count, PlunLandItemComponent* newItem) {
    if (count < 1) {
        return;
    }
    if (count < 3) {
        play(RecyclerAnimator, "action_item_in");
        setLamp(count == 1 ? Light1Renderer : Light2Renderer, true);
        return;
    }
    play(RecyclerAnimator, "action_item_out");
    play(ChestParentAnimator, "action");
    // Holds the chest animator still until openChest sets the speed back to 1.
    if (ChestAnimator) {
        ChestAnimator->Speed = 0;
    }
    setLamp(Light3Renderer, true);
    itemToGive = newItem;
    Invoke("open", 1, [this] { openChest(); });
}

void PlunLandRecycler::openChest() {
    if (ChestAnimator) {
        ChestAnimator->Speed = 1;
        ChestAnimator->Play("open");
        if (auto* audio = ChestAnimator->gameObject().GetComponentInChildren<korvel::AudioSource>()) {
            audio->Play();
        }
    }
    Invoke("deliver", 1, [this] { deliver(); });
}

void PlunLandRecycler::deliver() {
    if (!itemCreator) {
        itemCreator = GetComponent<PlunLandItemCreator>();
    }
    // Without a new item there is nothing to fly in: the sequence ends here.
    if (!itemCreator || !itemToGive) {
        delivered();
        return;
    }
    // Subscribing comes before the clone call, so an event raised during that call is still
    // received. The handler ignores the list it gets, so whichever creation comes first ends the
    // sequence.
    PlunLandItemCreator::ItemsCreated().Subscribe(this, [this](const std::vector<ItemPtr>&) { delivered(); });
    itemCreator->CloneItemsToInventory({itemToGive.Get()}, false);
}

// Unsubscribes first, so that later item creations do not reset the lamps in the middle of a new
// cycle.
void PlunLandRecycler::delivered() {
    PlunLandItemCreator::ItemsCreated().Unsubscribe(this);
    play(ChestAnimator, "idle");
    play(ChestParentAnimator, "idle");
    setLamp(Light1Renderer, false);
    setLamp(Light2Renderer, false);
    setLamp(Light3Renderer, false);
}

void PlunLandRecycler::ToggleEnabled() {
    play(RecyclerAnimator, "action_item_in");
    // A tap while the sound still plays lets it run on instead of restarting it; the animation is
    // requested on each tap.
    if (auto* audio = gameObject().GetComponentInChildren<korvel::AudioSource>();
        audio && !audio->IsPlaying()) {
        audio->SetTime(0);
        audio->Play();
    }
}

} // namespace Korvel::Farm
