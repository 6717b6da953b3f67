// korvel [OPTIONS] [LINK]: the app in a window that plays the phone, or headless without a display.

#include "app/AppSetup.h"
#include "app/Tour.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/device/RenderSurface.h"
#include "engine/scene/Engine.h"
#include "host/Host.h"
#include "host/LinkHandOver.h"
#include "host/MemoryPolicy.h"
#include "host/Signals.h"
#include "host/SteppedClock.h"
#include "host/drive/DriveSession.h"
#include "host/sdl/Display.h"
#include "host/sdl/Window.h"
#include "platform/MainThread.h"
#include "platform/phone/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

using namespace korvel;

#ifdef KORVEL_SANITIZED
// SDL's video loads libdbus, which keeps global state until the process ends: no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

namespace {

/// Plays the tour, says where its pictures are, then runs on in real time until told to stop.
void RunHeadless(Engine& engine, Host& host, SteppedClock& clock, const std::filesystem::path& shots) {
    DriveSession session(engine, host.GetPhone(), clock, host.Audio());
    session.captureScreen = []() -> Result<Image> {
        if (RenderSystem* renderer = RenderSystem::Current()) {
            return renderer->Screenshot();
        }
        return Failure{"nothing draws the screen"};
    };
    const std::vector<std::filesystem::path> files =
        Tour::Play(session, shots, [] { return QuitSignalled() || Application::QuitRequested(); });
    std::cerr << "korvel: the tour's " << files.size() << " screenshots are in " << shots.string() << "\n";
    using Wall = std::chrono::steady_clock;
    auto next = Wall::now();
    while (!QuitSignalled() && !Application::QuitRequested()) {
        session.Step(1);
        next += std::chrono::microseconds(16'667);
        // Far behind (a long frame): pace afresh rather than rush to catch up.
        next = std::max(next, Wall::now() - std::chrono::milliseconds(100));
        std::this_thread::sleep_until(next);
    }
    if (QuitSignalled()) {
        Log::Info("Quitting on a signal");
    }
}

} // namespace

int main(int argc, char** argv) {
    MapLargeAllocations();
    AppOptions options;
    if (auto exit = ReadCommandLine(argc, argv, "korvel", Host::KeysHelp(), options)) {
        return *exit;
    }

    // One app per data folder: a later start hands its link to the running one.
    const auto socket = LinkHandOver::SocketPath(options.dataFolder);
    if (auto handed = LinkHandOver::Send(socket, options.link); handed && *handed) {
        std::cerr << "korvel: "
                  << (options.link.empty() ? "already running"
                                           : "handed " + options.link + " to the Korvel running")
                  << " with the data folder " << options.dataFolder.string() << "\n";
        return 0;
    }

    CatchQuitSignals();
    const std::string noDisplay = NoDisplayReason();
    if (!noDisplay.empty()) {
        std::cerr << "korvel: " << noDisplay
                  << ": running headless, playing the first-start tour; stop it with "
                  << "Ctrl+C\n";
    }
    const bool headless = !noDisplay.empty();

    int status = 0;
    {
        // Outlives the engine: the renderer draws through its window to the end.
        std::unique_ptr<Host> host;
        Engine engine;
        // Headless, the app runs on its own time, a frame at a time, as korvel-drive does.
        auto clock = std::make_shared<SteppedClock>();
        if (headless) {
            Clock::Install(clock);
            engine.Time().realStart = clock->MonotonicSeconds();
        }
        HostOptions hostOptions;
        hostOptions.phone.profile = options.device;
        hostOptions.phone.dataFolder = options.dataFolder;
        hostOptions.headless = headless;
        // The sound device (or, without one, the host's frame steps) pulls the mix from here on.
        AudioMixer& mixer = AudioMixer::Current();
        hostOptions.audio = [&mixer](float* samples, int frames) {
            mixer.Mix(samples, static_cast<std::size_t>(frames));
        };
        auto created = Host::Create(engine, std::move(hostOptions));
        if (!created) {
            std::cerr << "korvel: " << created.Error() << "\n";
            return 1;
        }
        host = std::move(*created);
        mixer.SetDeviceAttached(true);
        AppRun run{headless, !headless, nullptr};
        if (Window* window = host->GetWindow()) {
            run.shareChooser = [handle = window->Handle()](const ShareRequest& request) {
                ShowShareChooser(handle, request);
            };
        }
        SetUpApp(engine, options, host->TakeRenderSurface(), std::move(run));
        if (!options.link.empty()) {
            MainThread::Poster()->Post([link = options.link] { Application::ActivateDeepLink(link); });
        }
        if (headless) {
            RunHeadless(engine, *host, *clock, options.dataFolder / "Tour");
        } else {
            host->Run();
        }
    }
    SDL_Quit();
    return status;
}
