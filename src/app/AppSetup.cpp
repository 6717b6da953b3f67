#include "app/AppSetup.h"

#include "app/FirstScene.h"
#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "engine/ar/ArSession.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/device/RenderSurface.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "host/Phone.h"
#include "host/camera/CameraSystem.h"
#include "host/camera/RoomKeysHint.h"
#include "host/drive/FrameStats.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "platform/phone/Screen.h"

#include <filesystem>

namespace korvel {

void SetUpApp(Engine& engine, const AppOptions& options, std::unique_ptr<RenderSurface> surface, AppRun run) {
    Application::State().version = KORVEL_VERSION;
    if (Status opened = Preferences::Open(options.dataFolder / "Preferences.json"); !opened) {
        Log::Error("{}", opened.Error());
    }
    if (const std::filesystem::path assets(KORVEL_ASSETS); std::filesystem::is_directory(assets)) {
        Resources::AddRoot(assets);
    }
    RegisterAppTypes(engine.Types());

    engine.AddSystem<PhysicsSystem>();
    engine.AddSystem<AnimationSystem>();
    const Vector2Int screen{Screen::Width(), Screen::Height()};
    if (surface) {
        engine.AddSystem<RenderSystem>(std::move(surface), screen);
    } else if (auto headless = RenderSystem::AddHeadless(engine, screen); !headless) {
        Log::Error("Nothing is drawn: {}", headless.Error());
    }
    engine.AddSystem<GuiSystem>();

    // The phone's camera and AR service, then the session that tracks in its pictures: both run at
    // the start of a frame, after the phone's input.
    Phone* phone = engine.GetSystem<Phone>();
    CameraSystem::Options camera;
    camera.source = options.camera;
    camera.samples = std::filesystem::path(KORVEL_SAMPLES) / "datasets" / "korvel-samples";
    camera.arService = options.device.arService;
    camera.exactVideo = run.driven;
    const CameraSystem& cameras = engine.AddSystem<CameraSystem>(engine, phone, camera);
    ArSession::Options session;
    session.synchronousRecognition = run.driven;
    engine.AddSystem<ArSession>(session);
    if (run.window && phone) {
        engine.AddSystem<RoomKeysHint>(*phone, cameras, options.dataFolder);
    }
    engine.AddSystem<DrawEndMark>();

    BuildFirstScene(engine.GetScene());
}

} // namespace korvel
