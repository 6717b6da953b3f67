/*
 * Enters the farm game's component classes in the type registry, each under a string equal to its
 * class name and each marked with AllowInPackages. The calls roughly follow the folders of the
 * includes: the top-level classes, then items, creatures, ui and tasks.
 */
#include "games/farm/FarmTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "games/farm/PlunLandMain.h"
#include "games/farm/PlunLandReferral.h"
#include "games/farm/creatures/PlunLandFollow.h"
#include "games/farm/creatures/PlunLandLookAt.h"
#include "games/farm/creatures/PlunLandRandomAnimation.h"
#include "games/farm/creatures/PlunLandWander.h"
#include "games/farm/items/PlunLandChest.h"
#include "games/farm/items/PlunLandHarvest.h"
#include "games/farm/items/PlunLandInput.h"
#include "games/farm/items/PlunLandItemComponent.h"
#include "games/farm/items/PlunLandItemCreator.h"
#include "games/farm/items/PlunLandItemPlacement.h"
#include "games/farm/items/PlunLandRecycler.h"
#include "games/farm/tasks/PlunLandCharacterAnimations.h"
#include "games/farm/tasks/PlunLandConfig.h"
#include "games/farm/tasks/PlunLandScanMain.h"
#include "games/farm/tasks/PlunLandTaskComponent.h"
#include "games/farm/tasks/PlunLandTaskCounter.h"
#include "games/farm/tasks/PlunLandTaskPopup.h"
#include "games/farm/ui/PlunLandItemUIElement.h"
#include "games/farm/ui/PlunLandUIButton.h"
#include "games/farm/ui/PlunLandUIController.h"

namespace Korvel::Farm {

// A new component needs both its header above and a line here. The strings are written by hand, so
// renaming a class in C++ leaves its registered name as it was, while editing the string changes
// the name it is registered under. AllowInPackages is chained to a single Register call, so it
// covers that one type and has to be repeated for the next.
void RegisterFarmTypes(korvel::TypeRegistry& types) {
    types.Register<PlunLandMain>("PlunLandMain").AllowInPackages();
    types.Register<PlunLandReferral>("PlunLandReferral").AllowInPackages();
    types.Register<PlunLandInput>("PlunLandInput").AllowInPackages();
    types.Register<PlunLandItemComponent>("PlunLandItemComponent").AllowInPackages();
    types.Register<PlunLandItemPlacement>("PlunLandItemPlacement").AllowInPackages();
    types.Register<PlunLandItemCreator>("PlunLandItemCreator").AllowInPackages();
    types.Register<PlunLandChest>("PlunLandChest").AllowInPackages();
    types.Register<PlunLandHarvest>("PlunLandHarvest").AllowInPackages();
    types.Register<PlunLandRecycler>("PlunLandRecycler").AllowInPackages();
    types.Register<PlunLandWander>("PlunLandWander").AllowInPackages();
    types.Register<PlunLandFollow>("PlunLandFollow").AllowInPackages();
    types.Register<PlunLandLookAt>("PlunLandLookAt").AllowInPackages();
    types.Register<PlunLandRandomAnimation>("PlunLandRandomAnimation").AllowInPackages();
    types.Register<PlunLandUIButton>("PlunLandUIButton").AllowInPackages();
    types.Register<PlunLandItemUIElement>("PlunLandItemUIElement").AllowInPackages();
    types.Register<PlunLandUIController>("PlunLandUIController").AllowInPackages();
    types.Register<PlunLandScanMain>("PlunLandScanMain").AllowInPackages();
    types.Register<PlunLandTaskPopup>("PlunLandTaskPopup").AllowInPackages();
    types.Register<PlunLandConfig>("PlunLandConfig").AllowInPackages();
    types.Register<PlunLandTaskComponent>("PlunLandTaskComponent").AllowInPackages();
    // PlunLandTaskExtra and, below, PlunLandAnimationBlend have no include bearing their own
    // names; their declarations arrive through one of the other headers. Check these two lines
    // before dropping an include that looks unused.
    types.Register<PlunLandTaskExtra>("PlunLandTaskExtra").AllowInPackages();
    types.Register<PlunLandCharacterAnimations>("PlunLandCharacterAnimations").AllowInPackages();
    types.Register<PlunLandAnimationBlend>("PlunLandAnimationBlend").AllowInPackages();
    types.Register<PlunLandTaskCounter>("PlunLandTaskCounter").AllowInPackages();
}

} // namespace Korvel::Farm
