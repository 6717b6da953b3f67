/*
 * Assembles a desktop run of the app around an engine and drives its frames. Create opens the
 * window first, then adds the Phone, the sound device and the link listener, and hooks the
 * engine's quitting event to shut the last two down. Run repeats RunFrame, which passes window
 * events to the Phone, lets the engine do one frame with the measured time, feeds the sound device
 * and sleeps until the next frame is due. Links arrive on the listener's thread and reach the app
 * through the main thread's queue.
 */
#include "host/Host.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/device/RenderSurface.h"
#include "host/LinkHandOver.h"
#include "host/Signals.h"
#include "host/UrlOpener.h"
#include "host/camera/CameraSystem.h"
#include "host/sdl/Window.h"
#include "platform/MainThread.h"
#include "platform/phone/Application.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace korvel {

Result<std::unique_ptr<Host>> Host::Create(Engine& engine, HostOptions options) {
    std::unique_ptr<Host> host(new Host(engine));
    if (!options.headless) {
        auto opened = Window::Open(options.phone.profile.screen, options.title);
        if (!opened) {
            return Failure{opened.Error()};
        }
        host->window = std::move(*opened);
        SDL_Window* handle = host->window->Handle();
        // Set before the phone's options are moved into the Phone, which grants each request
        // unasked when it finds no dialog.
        options.phone.permissionDialog = [handle](const std::string& permission) {
            return AskPermissionInDialog(handle, permission);
        };
    }
    // Copied now because the move on the next line empties the options, and the socket path below
    // still needs the folder.
    const std::filesystem::path dataFolder = options.phone.dataFolder;
    host->phone = &engine.AddSystem<Phone>(engine, std::move(options.phone));
    if (host->window) {
        // The Phone worked out its size in its constructor, before screenChanged was set, so the
        // window gets the first size by hand.
        host->window->SetScreenSize(host->phone->ScreenSize());
    }
    host->phone->screenChanged = [window = host->window.get()](Vector2Int size) {
        if (window) {
            window->SetScreenSize(size);
        }
        if (RenderSystem* renderer = RenderSystem::Current()) {
            renderer->SetScreenSize(size);
        }
    };
    Application::State().openUrl = host->window ? OpenWithSystem : OpenHeadless;
    host->audio = std::make_unique<AudioDevice>(std::move(options.audio), true);

    if (options.listenForLinks) {
        // The listener calls back on its own thread. Posting moves the work to the main thread,
        // where Phone::FrameStart runs it at the start of a frame.
        auto poster = MainThread::Poster();
        auto listening =
            LinkListener::Start(LinkHandOver::SocketPath(dataFolder), [poster](std::string link) {
                poster->Post([link] {
                    // An empty link comes from a start without one, and also from the probe that
                    // LinkListener::Start sends to see whether a socket is alive.
                    if (link.empty()) {
                        Log::Info("Korvel was started again: it runs here already");
                    } else {
                        Log::Info("Deep link handed over: {}", link);
                        Application::ActivateDeepLink(link);
                    }
                });
            });
        if (!listening) {
            return Failure{listening.Error()};
        }
        host->links = std::move(*listening);
    }
    // The mixer and the app go with the engine: stop calling into them first.
    host->quitting = engine.Quitting.Subscribe([raw = host.get()] {
        raw->audio.reset();
        raw->links.reset();
        // Tells the destructor to leave the engine alone, as the host may outlive it.
        raw->engineEnding = true;
    });
    return host;
}

Host::Host(Engine& engine) : engine(engine) {}
Host::~Host() {
    // A host that goes before its engine must not be called when the engine ends.
    if (!engineEnding) {
        engine.Quitting.Unsubscribe(quitting);
    }
}

std::unique_ptr<RenderSurface> Host::TakeRenderSurface() {
    if (!window || surfaceTaken) {
        return nullptr;
    }
    // Marked before the surface is made, so a second call gets null whatever the first one
    // returned.
    surfaceTaken = true;
    return window->CreateRenderSurface();
}

bool Host::RunFrame() {
    using Wall = std::chrono::steady_clock;
    if (QuitSignalled() || Application::QuitRequested()) {
        return false;
    }
    if (window && !window->HandleEvents(*phone)) {
        return false;
    }
    const auto now = Wall::now();
    // The first frame has no predecessor, so it runs with a delta of 0 and starts the schedule at
    // this moment.
    if (!started) {
        lastFrame = nextFrame = now;
        started = true;
    }
    // Measured from frame start to frame start, so it includes the sleep that ended the previous
    // frame.
    const float deltaTime = std::chrono::duration<float>(now - lastFrame).count();
    lastFrame = now;
    engine.Frame(deltaTime);
    if (audio) {
        audio->Advance(deltaTime);
    }

    const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
    // The deadline advances from the previous deadline, not from now, so small delays do not add
    // up. At 60 frames a second the step is about 16.7 ms: a frame that takes 10 ms sleeps about
    // 6.7, and one that takes 20 ms does not sleep and leaves the next a shorter wait.
    nextFrame += std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(1.0 / rate));
    const auto after = Wall::now();
    if (nextFrame < after - std::chrono::milliseconds(100)) {
        // Far behind (a stall, a dialog): pace afresh rather than rush to catch up.
        nextFrame = after;
    }
    // Returns at once when the deadline has passed, which is how a lag of up to 100 ms, about six
    // frames at 60, is caught up.
    std::this_thread::sleep_until(nextFrame);
    return true;
}

void Host::Run() {
    while (RunFrame()) {
    }
    if (QuitSignalled()) {
        Log::Info("Quitting on a signal");
    }
}

std::string Host::KeysHelp() {
    return "Keys in the window:\n"
           "  mouse drag            one finger on the screen\n"
           "  Ctrl/Shift + drag     a second finger mirrored through the centre: pinch and twist\n"
           "  Esc                   the back key\n"
           "  arrow keys            turn the device (yaw and pitch)\n"
           "  Q / E                 roll the device left / right\n"
           "  R                     turn the device between portrait and landscape\n"
           "  P                     pause / resume the app\n"
           "  (letters go to a text field while it has the keyboard)\n" +
           CameraSystem::RoomKeysHelp();
}

} // namespace korvel
