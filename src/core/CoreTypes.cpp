/*
 * Ties the component classes of the app's core to the text names under which a type registry knows
 * them. RegisterCoreTypes is the single entry point: it fills the registry it is handed and keeps
 * no state of its own. The long include list is there because each class has to be fully declared
 * where it is registered.
 */
#include "core/CoreTypes.h"

#include "core/TheKorvel.h"
#include "core/camera/CameraFocusHandler.h"
#include "core/camera/GyroBasedMovement.h"
#include "core/camera/InterpolatedCamera.h"
#include "core/lighting/SceneLighting.h"
#include "core/playground/PlaneVisualizer.h"
#include "core/playground/Playground.h"
#include "core/playground/PlaygroundObjectPlacement.h"
#include "core/playground/PlaygroundPlaneController.h"
#include "core/playground/PlaygroundSupport.h"
#include "core/toolbox/ContentToolButton.h"
#include "core/toolbox/ContentToolbox.h"
#include "core/toolbox/ContentToolboxHandler.h"
#include "core/touch/TouchController.h"
#include "core/tracking/CloudRecognitionHandler.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "core/tracking/DatasetLoader.h"
#include "core/tracking/TriggerView.h"
#include "engine/scene/TypeRegistry.h"

namespace Korvel {

// A new core component needs its header above and a line here; without the line, this function
// gives the registry no name for it.
void RegisterCoreTypes(korvel::TypeRegistry& types) {
    // The name is plain text that the compiler doesn't compare with the class, so renaming a class
    // leaves its registered name unchanged.
    types.Register<TheKorvel>("Korvel.TheKorvel");
    types.Register<CustomTrackableEventHandler>("Korvel.CustomTrackableEventHandler");
    types.Register<CloudRecognitionHandler>("Korvel.CloudRecognitionHandler");
    types.Register<DatasetLoader>("Korvel.DatasetLoader");
    types.Register<PlaygroundSupport>("Korvel.PlaygroundSupport");
    types.Register<SceneLighting>("Korvel.SceneLighting");
    types.Register<GyroBasedMovement>("Korvel.GyroBasedMovement");
    types.Register<CameraFocusHandler>("Korvel.CameraFocusHandler");
    types.Register<InterpolatedCamera>("Korvel.InterpolatedCamera");
    types.Register<TriggerView>("Korvel.TriggerView");
    types.Register<Playground>("Korvel.Playground");
    types.Register<PlaygroundObjectPlacement>("Korvel.PlaygroundObjectPlacement");
    types.Register<PlaygroundPlaneController>("Korvel.PlaygroundPlaneController");
    types.Register<PlaneVisualizer>("Korvel.PlaneVisualizer");
    // Classes in a nested namespace carry it in their name: Utils::ContentToolbox becomes
    // "Korvel.Utils.ContentToolbox".
    types.Register<Utils::ContentToolbox>("Korvel.Utils.ContentToolbox");
    types.Register<Utils::ContentToolboxHandler>("Korvel.Utils.ContentToolboxHandler");
    types.Register<Utils::ContentToolButton>("Korvel.Utils.ContentToolButton");
    types.Register<Touch::TouchController>("Korvel.Touch.TouchController");
    types.Register<Touch::SelectableContentObject>("Korvel.Touch.SelectableContentObject");
    types.Register<Touch::EventSystemConfig>("Korvel.Touch.EventSystemConfig");
}

} // namespace Korvel
