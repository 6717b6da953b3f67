#include "app/FirstScene.h"

#include "base/Log.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/ar/ArCamera.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ArTypes.h"
#include "engine/gui/GuiTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/phone/CameraDevice.h"
#include "ui/UiTypes.h"
#include "views/ViewTypes.h"
#include "widgets/WidgetTypes.h"

namespace korvel {

void EngineShell::Describe(Properties<EngineShell>& properties) {
    properties.Field("Text", &EngineShell::Text);
}

std::string EngineShell::ShownText() const {
    const std::string& problem = CameraDevice::Problem();
    return problem.empty() ? Text : Text + "; the camera shows nothing: " + problem;
}

void RegisterAppTypes(TypeRegistry& types) {
    RegisterRenderTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAnimationTypes(types);
    RegisterGuiTypes(types);
    RegisterArTypes(types);
    Korvel::RegisterWidgetTypes(types);
    Korvel::RegisterViewTypes(types);
    Korvel::RegisterUiTypes(types);
    types.Register<EngineShell>("Korvel.EngineShell");
}

void BuildFirstScene(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->ClearFlags = CameraClearFlags::SolidColor;
    camera->BackgroundColor = AppBackground;
    // Content sits a few centimetres from the phone; the picture far behind it.
    camera->NearClipPlane = 0.02f;
    camera->FarClipPlane = 100;
    cameraObject->AddComponent<ArCamera>();
    if (ArSession* session = ArSession::Current()) {
        if (Status started = session->Initialise(); !started) {
            Log::Error("AR session: {}", started.Error());
        }
    }

    GameObject* shell = scene.CreateObject("Korvel");
    const auto* text = shell->AddComponent<EngineShell>();
    Log::Info("{}", text->ShownText());
}

} // namespace korvel
