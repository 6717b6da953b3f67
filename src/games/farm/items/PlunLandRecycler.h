#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/creatures/IPlunLandBehaviour.h"

namespace korvel {
class Animator;
class Renderer;
} // namespace korvel

namespace Korvel::Farm {

class PlunLandItemComponent;
class PlunLandItemCreator;

/// The machine unwanted items are dropped into: one lamp lights per item, and the third opens
/// its chest on a new item raffled by the farm.
class PlunLandRecycler final : public korvel::Component, public IPlunLandBehaviour {
public:
    static void Describe(korvel::Properties<PlunLandRecycler>& properties);

    korvel::Handle<korvel::Renderer> Light1Renderer;
    korvel::Handle<korvel::Renderer> Light2Renderer;
    korvel::Handle<korvel::Renderer> Light3Renderer;
    korvel::Handle<korvel::Animator> ChestAnimator;
    korvel::Handle<korvel::Animator> ChestParentAnimator;
    korvel::Handle<korvel::Animator> RecyclerAnimator;

    /// After each drop: the count of this cycle (1 to 3) and, at 3, the template to give.
    void SetRecycledItemCount(int count, PlunLandItemComponent* newItem);
    void SetEnabled(bool) override {}
    /// The tap: the machine swallows, with its sound.
    void ToggleEnabled() override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void openChest();
    void deliver();
    void delivered();
    static void setLamp(const korvel::Handle<korvel::Renderer>& lamp, bool lit);
    static void play(const korvel::Handle<korvel::Animator>& animator, const char* state);

    korvel::Handle<PlunLandItemCreator> itemCreator;
    korvel::Handle<PlunLandItemComponent> itemToGive;
};

} // namespace Korvel::Farm
