/*
 * Prepares what the app needs to start: component types in a registry and the first objects in a
 * scene. Each library adds its own types through one call, and the scene is then built from three
 * parts: event system, menu prefab and app root. The root comes last, so the other two have been
 * dealt with before its component is added.
 */
#include "app/FirstScene.h"

#include "base/Log.h"

#include "behaviours/BehaviourTypes.h"
#include "core/CoreTypes.h"
#include "core/TheKorvel.h"
#include "core/content/ContentTypes.h"
#include "core/touch/TouchController.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/ar/ArTypes.h"
#include "engine/assets/GltfModel.h"
#include "engine/audio/AudioTypes.h"
#include "engine/gui/GuiTypes.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/video/VideoTypes.h"
#include "games/brush/BrushTypes.h"
#include "games/farm/FarmTypes.h"
#include "games/soccer/SoccerTypes.h"
#include "ui/UiTypes.h"
#include "views/ViewTypes.h"
#include "widgets/WidgetTypes.h"

namespace korvel {

// All the libraries fill the same registry, the engine's first and then the app's and its games'.
// A new library of types needs its own call here.
void RegisterAppTypes(TypeRegistry& types) {
    RegisterRenderTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAnimationTypes(types);
    RegisterAssetTypes(types);
    RegisterAudioTypes(types);
    RegisterVideoTypes(types);
    RegisterGuiTypes(types);
    RegisterArTypes(types);
    Korvel::RegisterWidgetTypes(types);
    Korvel::RegisterCoreTypes(types);
    Korvel::RegisterContentTypes(types);
    Korvel::RegisterViewTypes(types);
    Korvel::RegisterUiTypes(types);
    Korvel::RegisterBehaviourTypes(types);
    Korvel::RegisterBrushTypes(types);
    Korvel::Farm::RegisterFarmTypes(types);
    PlunSoccer::RegisterSoccerTypes(types);
}

void BuildFirstScene(Scene& scene) {
    // The UI's event system, its drag threshold fitted to the screen.
    GameObject* events = scene.CreateObject("EventSystem");
    events->AddComponent<EventSystem>();
    // Goes on the same object as the EventSystem, which is added first.
    events->AddComponent<Korvel::Touch::EventSystemConfig>();
    // The menu: the screens over the camera view, the popups and the onboarding's pages.
    if (auto menu = Resources::Instantiate("UIPrefabs/Menu"); !menu) {
        // A menu that fails to load is logged and not fatal: the app's root is still created
        // below.
        Log::Error("The menu: {}", menu.Error());
    }
    // The app's root starts everything else.
    scene.CreateObject("Korvel")->AddComponent<Korvel::TheKorvel>();
}

} // namespace korvel
