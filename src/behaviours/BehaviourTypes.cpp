/*
 * Ties behaviour classes to the names they are looked up by, in one pass over the registry it is
 * given. The strings are data, separate from the C++ names: renaming a class leaves its string
 * alone, while changing a string breaks the records that use it. The part before the last dot also
 * matters, because TypeList sorts types into families by it, and the order of the calls is the
 * order in which TypeList returns them. A new type has to be added here, or in one of the two
 * trigger functions called first, to be found by name.
 */
#include "behaviours/BehaviourTypes.h"

#include "behaviours/actions/AttachToSurface.h"
#include "behaviours/actions/CameraFacing.h"
#include "behaviours/actions/Colourable.h"
#include "behaviours/actions/Emitter.h"
#include "behaviours/actions/LoadContentFromTrigger.h"
#include "behaviours/actions/MoveOnClick.h"
#include "behaviours/actions/OpenURL.h"
#include "behaviours/actions/RigidbodyProjectile.h"
#include "behaviours/actions/Rotate.h"
#include "behaviours/actions/SimpleRotator.h"
#include "behaviours/competitions/CompetitionHandler.h"
#include "behaviours/competitions/CompetitionRestriction.h"
#include "behaviours/competitions/OnCompetitionWin.h"
#include "behaviours/launchers/CollisionCatcher.h"
#include "behaviours/launchers/OnClick.h"
#include "behaviours/launchers/OnCollision.h"
#include "behaviours/launchers/OnCountdown.h"
#include "behaviours/launchers/OnDelay.h"
#include "behaviours/launchers/OnDistance.h"
#include "behaviours/launchers/OnScan.h"
#include "behaviours/launchers/OnUIClick.h"
#include "behaviours/media/FullscreenContent.h"
#include "behaviours/media/PlayAnimation.h"
#include "behaviours/media/SetVisibility.h"
#include "behaviours/media/TimeSlider.h"
#include "behaviours/media/VideoControls.h"
#include "behaviours/missions/Mission.h"
#include "behaviours/missions/MissionEvent.h"
#include "behaviours/missions/OnMissionComplete.h"
#include "behaviours/restrictions/LocationRestrictions.h"
#include "behaviours/restrictions/SiblingRestrictions.h"
#include "behaviours/restrictions/SimpleRestrictions.h"
#include "behaviours/trigger/AnchoringBehaviours.h"
#include "behaviours/trigger/SceneBehaviours.h"
#include "engine/scene/TypeRegistry.h"

namespace Korvel {

void RegisterBehaviourTypes(korvel::TypeRegistry& types) {
    using namespace Behaviours;
    // Trigger behaviours: anchoring content, then setting up the scene around it.
    Behaviours::Trigger::RegisterAnchoringBehaviours(types);
    // TypeList compares namespaces exactly, so a name under "Korvel.Behaviours.Trigger" belongs to
    // the trigger family and is not also listed under "Korvel.Behaviours".
    Behaviours::Trigger::RegisterSceneBehaviours(types);
    // Launchers.
    types.Register<OnClick>("Korvel.Behaviours.OnClick");
    // The "Korvel.Behaviours" prefix is what puts a type among the content behaviours of TypeList,
    // whether it is a launcher, an action or a mission type. The grouping in this function has no
    // effect beyond the order.
    types.Register<OnScan>("Korvel.Behaviours.OnScan");
    types.Register<OnDistance>("Korvel.Behaviours.OnDistance");
    types.Register<OnDelay>("Korvel.Behaviours.OnDelay");
    types.Register<OnUIClick>("Korvel.Behaviours.OnUIClick");
    types.Register<OnCollision>("Korvel.Behaviours.OnCollision");
    types.Register<OnCountdown>("Korvel.Behaviours.OnCountdown");
    // TypeList has no family for "Korvel.Utils", so the helpers under it can be created by name
    // without appearing in the authors' reference.
    types.Register<Utils::CollisionCatcher>("Korvel.Utils.CollisionCatcher");
    // Actions.
    types.Register<Rotate>("Korvel.Behaviours.Rotate");
    types.Register<MoveOnClick>("Korvel.Behaviours.MoveOnClick");
    types.Register<OpenURL>("Korvel.Behaviours.OpenURL");
    types.Register<LoadContentFromTrigger>("Korvel.Behaviours.LoadContentFromTrigger");
    types.Register<SetVisibility>("Korvel.Behaviours.SetVisibility");
    types.Register<SetPlayState>("Korvel.Behaviours.SetPlayState");
    types.Register<VideoControls>("Korvel.Behaviours.VideoControls");
    types.Register<AttachToSurface>("Korvel.Behaviours.AttachToSurface");
    types.Register<CameraFacing>("Korvel.Behaviours.CameraFacing");
    types.Register<RigidbodyProjectile>("Korvel.Behaviours.RigidbodyProjectile");
    types.Register<Utils::RigidbodyConstantForce>("Korvel.Utils.RigidbodyConstantForce");
    types.Register<Emitter>("Korvel.Behaviours.Emitter");
    types.Register<Utils::FlyingObjectCamera>("Korvel.Utils.FlyingObjectCamera");
    // This name has no dot, so its namespace is empty and TypeList puts it in none of its
    // families. Adding a prefix would change both the name that records must use and where the
    // type is listed.
    types.Register<FlyingObjectScript>("FlyingObjectScript");
    types.Register<Colourable>("Korvel.Behaviours.Colourable");
    types.Register<TimeSlider>("Korvel.Behaviours.TimeSlider");
    types.Register<FullscreenContent>("Korvel.Behaviours.FullscreenContent");
    types.Register<PlayAnimation>("Korvel.Behaviours.PlayAnimation");
    // The other name without a namespace, and the only registration in this function that also
    // calls AllowInPackages.
    types.Register<SimpleRotator>("SimpleRotator").AllowInPackages();
    // Missions.
    types.Register<Mission>("Korvel.Behaviours.Mission");
    // The three mission types have "Mission" in their class names, the part by which TypeList
    // drops behaviours in the reduced environment. A new type with that word in its name would be
    // dropped there too.
    types.Register<MissionEvent>("Korvel.Behaviours.MissionEvent");
    types.Register<OnMissionComplete>("Korvel.Behaviours.OnMissionComplete");
    // Competitions.
    types.Register<CompetitionHandler>("Korvel.CompetitionHandler");
    // Listed with the content behaviours, unlike CompetitionHandler, whose namespace is just
    // "Korvel" and so lies outside the families.
    types.Register<OnCompetitionWin>("Korvel.Behaviours.OnCompetitionWin");
    // Written with its namespace because the using directive for Restrictions comes further down.
    // Being registered before the others, it is the first in the list of restrictions.
    types.Register<Restrictions::Competition>("Korvel.Restrictions.Competition");
    // Restrictions.
    using namespace Restrictions;
    // "ARKit" in the class name is what hides this restriction in the reduced environment.
    types.Register<ARKitARCoreSupport>("Korvel.Restrictions.ARKitARCoreSupport");
    types.Register<Country>("Korvel.Restrictions.Country");
    types.Register<OperatingSystem>("Korvel.Restrictions.OperatingSystem");
    types.Register<RandomPercentage>("Korvel.Restrictions.RandomPercentage");
    types.Register<TimeOfDay>("Korvel.Restrictions.TimeOfDay");
    types.Register<TimePeriod>("Korvel.Restrictions.TimePeriod");
    types.Register<LocationDistance>("Korvel.Restrictions.LocationDistance");
    types.Register<LocationPolygon>("Korvel.Restrictions.LocationPolygon");
    types.Register<Language>("Korvel.Restrictions.Language");
    types.Register<RandomWeight>("Korvel.Restrictions.RandomWeight");
    types.Register<RandomPriority>("Korvel.Restrictions.RandomPriority");
}

} // namespace Korvel
