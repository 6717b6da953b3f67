#include "app/AppSetup.h"

#include "app/FirstScene.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "client/Config.h"
#include "engine/animation/Animator.h"
#include "engine/ar/ArSession.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/device/RenderSurface.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "host/Microphone.h"
#include "host/Phone.h"
#include "host/camera/CameraSystem.h"
#include "host/camera/RoomKeysHint.h"
#include "host/drive/FrameStats.h"
#include "host/java/ScreenRecorder.h"
#include "platform/PendingWork.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "platform/phone/JavaBridge.h"
#include "platform/phone/Screen.h"
#include "sample-backend/SampleBackend.h"
#include "services/ServicesConfig.h"

#include <filesystem>

namespace korvel {

namespace {

/// The sample backend that serves a run without --config, for as long as the engine lives.
struct ServedSamples {
    std::unique_ptr<sample::SampleBackend> backend;
};

/// Installs the configuration: the file's, or the one the sample backend writes for itself.
void Configure(const AppOptions& options) {
    if (options.configFile) {
        if (auto loaded = Config::Load(*options.configFile)) {
            Config::Install(std::move(*loaded));
        } else {
            Log::Error("{}", loaded.Error());
        }
        return;
    }
    const std::filesystem::path samples(KORVEL_SAMPLES);
    auto backend =
        std::make_unique<sample::SampleBackend>(samples / "backend", samples / "datasets" / "korvel-samples");
    if (Status started = backend->Start(); !started) {
        Log::Error("The sample backend does not start, so every outside service is off: {}", started.Error());
        return;
    }
    if (auto config = Config::Parse(backend->ConfigJson(), "the sample backend's config")) {
        Config::Install(std::move(*config));
    }
    Log::Info("The sample backend serves on {}", backend->RootUrl());
    Static<ServedSamples>().backend = std::move(backend);
}

} // namespace

void SetUpApp(Engine& engine, const AppOptions& options, std::unique_ptr<RenderSurface> surface, AppRun run) {
    Application::State().version = KORVEL_VERSION;
    Log::Info("Korvel {} starts with the data folder {}", KORVEL_VERSION, options.dataFolder.string());
    Configure(options);
    Korvel::Services().AssetsFolder = KORVEL_ASSETS;
    Korvel::Services().EngineVersion = KORVEL_VERSION;
#ifndef NDEBUG
    Korvel::Services().DebugBuild = true;
#endif
    if (Status opened = Preferences::Open(options.dataFolder / "Preferences.json"); !opened) {
        Log::Error("{}", opened.Error());
    }
    if (const std::filesystem::path assets(KORVEL_ASSETS); std::filesystem::is_directory(assets)) {
        Resources::AddRoot(assets);
    }
    RegisterAppTypes(engine.Types());

    // Pictures and models are decoded (and pictures encoded for the cache) on its workers.
    const AssetSystem& assets = engine.AddSystem<AssetSystem>();
    PendingWork::AddProbe("asset decoding", [&assets] { return assets.PendingCount(); });
    engine.AddSystem<PhysicsSystem>();
    engine.AddSystem<AnimationSystem>();
    // Keeps the sources in step with the mixer (and mixes in frame steps where no device pulls).
    engine.AddSystem<AudioSystem>();
    const Vector2Int screen{Screen::Width(), Screen::Height()};
    if (surface) {
        engine.AddSystem<RenderSystem>(std::move(surface), screen);
    } else if (auto headless = RenderSystem::AddHeadless(engine, screen); !headless) {
        Log::Error("Nothing is drawn: {}", headless.Error());
    }
    engine.AddSystem<GuiSystem>();
    // The screen recorder reads what the renderer drew; its messages go to the app's recorder.
    // With a window the desktop's microphone is heard; headless there is none.
    ScreenRecorder& recorder = engine.AddSystem<ScreenRecorder>(
        [](const std::string& state) {
            Java::DeliverMessage({"VideoRecorder", "RecorderStateChanged", state});
        },
        run.window ? MicrophoneOpener([](MicrophoneSink sink) -> std::unique_ptr<SoundCapture> {
            return Microphone::Open(std::move(sink));
        })
                   : MicrophoneOpener());
    AndroidClassesOptions android;
    android.dataFolder = options.dataFolder;
    android.chooser = run.shareChooser ? run.shareChooser : LogShareRequest;
    android.mediaFolders =
        run.window ? MediaStore::UserFolders() : MediaStore::BesideData(options.dataFolder);
    android.recorder = &recorder;
    RegisterAndroidClasses(std::move(android));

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
