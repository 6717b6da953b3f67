/*
 * Ties the soccer component classes to the string names in the type registry, in a single function
 * that takes the registry from its caller and keeps no state of its own.
 */
#include "games/soccer/SoccerTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "games/soccer/AchievementController.h"
#include "games/soccer/AudioController.h"
#include "games/soccer/BallInteractionChecker.h"
#include "games/soccer/ClickSetsActive.h"
#include "games/soccer/GameOverView.h"
#include "games/soccer/Goalie.h"
#include "games/soccer/HighScoreList.h"
#include "games/soccer/PlunSoccerBall.h"
#include "games/soccer/PlunSoccerController.h"
#include "games/soccer/PlunSoccerPopup.h"
#include "games/soccer/SoccerUi.h"
#include "games/soccer/WearableItem.h"

namespace PlunSoccer {

// Each name is a literal of its own, so renaming a C++ class leaves its string as it was; data
// that refers to a component by name depends on that string staying the same. A new component
// needs its header above and a line here, with AllowInPackages if scene packages are to use it.
// Two types must not share a name.
void RegisterSoccerTypes(korvel::TypeRegistry& types) {
    types.Register<PlunSoccerController>("PlunSoccer.PlunSoccerController").AllowInPackages();
    types.Register<SoccerUi>("PlunSoccer.SoccerUi").AllowInPackages();
    types.Register<PlunSoccerBall>("PlunSoccer.PlunSoccerBall").AllowInPackages();
    types.Register<BallInteractionChecker>("PlunSoccer.BallInteractionChecker").AllowInPackages();
    types.Register<Goalie>("PlunSoccer.Goalie").AllowInPackages();
    types.Register<GameOverView>("PlunSoccer.GameOverView").AllowInPackages();
    types.Register<HighScoreList>("PlunSoccer.HighScoreList").AllowInPackages();
    types.Register<HighScoreItem>("PlunSoccer.HighScoreItem").AllowInPackages();
    types.Register<AchievementController>("PlunSoccer.AchievementController").AllowInPackages();
    types.Register<WearableItem>("PlunSoccer.WearableItem").AllowInPackages();
    types.Register<PlunSoccerPopup>("PlunSoccer.PlunSoccerPopup").AllowInPackages();
    types.Register<AudioController>("PlunSoccer.AudioController").AllowInPackages();
    types.Register<ClickSetsActive>("PlunSoccer.ClickSetsActive").AllowInPackages();
}

} // namespace PlunSoccer
