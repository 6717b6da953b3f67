#include "app/FirstScene.h"

#include "base/Log.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/gui/GuiTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace korvel {

void EngineShell::Describe(Properties<EngineShell>& properties) {
    properties.Field("Text", &EngineShell::Text);
}

void RegisterAppTypes(TypeRegistry& types) {
    RegisterRenderTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAnimationTypes(types);
    RegisterGuiTypes(types);
    types.Register<EngineShell>("Korvel.EngineShell");
}

void BuildFirstScene(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->ClearFlags = CameraClearFlags::SolidColor;
    camera->BackgroundColor = AppBackground;

    GameObject* shell = scene.CreateObject("Korvel");
    const auto* text = shell->AddComponent<EngineShell>();
    Log::Info("{}", text->ShownText());
}

} // namespace korvel
