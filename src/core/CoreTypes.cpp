#include "core/CoreTypes.h"

#include "core/TheKorvel.h"
#include "core/playground/PlaygroundSupport.h"
#include "core/touch/TouchController.h"
#include "core/tracking/CloudRecognitionHandler.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "core/tracking/DatasetLoader.h"
#include "engine/scene/TypeRegistry.h"

namespace Korvel {

void RegisterCoreTypes(korvel::TypeRegistry& types) {
    types.Register<TheKorvel>("Korvel.TheKorvel");
    types.Register<CustomTrackableEventHandler>("Korvel.CustomTrackableEventHandler");
    types.Register<CloudRecognitionHandler>("Korvel.CloudRecognitionHandler");
    types.Register<DatasetLoader>("Korvel.DatasetLoader");
    types.Register<PlaygroundSupport>("Korvel.PlaygroundSupport");
    types.Register<Touch::TouchController>("Korvel.Touch.TouchController");
    types.Register<Touch::SelectableContentObject>("Korvel.Touch.SelectableContentObject");
    types.Register<Touch::EventSystemConfig>("Korvel.Touch.EventSystemConfig");
}

} // namespace Korvel
