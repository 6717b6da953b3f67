#include "host/Host.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "host/LinkHandOver.h"
#include "host/Signals.h"
#include "host/UrlOpener.h"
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
        options.phone.permissionDialog = [handle](const std::string& permission) {
            return AskPermissionInDialog(handle, permission);
        };
    }
    const std::filesystem::path dataFolder = options.phone.dataFolder;
    host->phone = &engine.AddSystem<Phone>(engine, std::move(options.phone));
    if (host->window) {
        Window* window = host->window.get();
        host->phone->screenChanged = [window](Vector2Int size) { window->SetScreenSize(size); };
        window->SetScreenSize(host->phone->ScreenSize());
    }
    Application::State().openUrl = host->window ? OpenWithSystem : OpenHeadless;
    host->audio = std::make_unique<AudioDevice>(std::move(options.audio), true);

    if (options.listenForLinks) {
        auto poster = MainThread::Poster();
        auto listening =
            LinkListener::Start(LinkHandOver::SocketPath(dataFolder), [poster](std::string link) {
                poster->Post([link] {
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
    return host;
}

Host::Host(Engine& engine) : engine(engine) {}
Host::~Host() = default;

void Host::Run() {
    using Wall = std::chrono::steady_clock;
    auto last = Wall::now();
    auto next = last;
    for (;;) {
        if (QuitSignalled() || Application::QuitRequested()) {
            break;
        }
        if (window && !window->HandleEvents(*phone)) {
            break;
        }
        const auto now = Wall::now();
        const float deltaTime = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Frame(deltaTime);
        audio->Advance(deltaTime);
        if (window) {
            window->Present(background);
        }

        const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        next += std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(1.0 / rate));
        const auto after = Wall::now();
        if (next < after - std::chrono::milliseconds(100)) {
            // Far behind (a stall, a dialog): start pacing afresh rather than rushing to catch up.
            next = after;
        }
        std::this_thread::sleep_until(next);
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
           "  (letters go to a text field while it has the keyboard)\n";
}

} // namespace korvel
