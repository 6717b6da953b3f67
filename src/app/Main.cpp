// korvel [OPTIONS] [LINK]: the app in a window that plays the phone, or headless without a display.

#include "app/AppSetup.h"
#include "base/Log.h"
#include "engine/render/device/RenderSurface.h"
#include "engine/scene/Engine.h"
#include "host/Host.h"
#include "host/LinkHandOver.h"
#include "host/Signals.h"
#include "host/sdl/Display.h"
#include "platform/MainThread.h"
#include "platform/phone/Application.h"

#include <SDL.h>

#include <iostream>

using namespace korvel;

#ifdef KORVEL_SANITIZED
// SDL's video loads libdbus, which keeps global state until the process ends: no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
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
        std::cerr << "korvel: " << noDisplay << ": running headless; stop it with Ctrl+C\n";
    }

    int status = 0;
    {
        // Outlives the engine: the renderer draws through its window to the end.
        std::unique_ptr<Host> host;
        Engine engine;
        HostOptions hostOptions;
        hostOptions.phone.profile = options.device;
        hostOptions.phone.dataFolder = options.dataFolder;
        hostOptions.headless = !noDisplay.empty();
        auto created = Host::Create(engine, std::move(hostOptions));
        if (!created) {
            std::cerr << "korvel: " << created.Error() << "\n";
            return 1;
        }
        host = std::move(*created);
        SetUpApp(engine, options, host->TakeRenderSurface(), AppRun{false, !host->Headless()});
        if (!options.link.empty()) {
            MainThread::Poster()->Post([link = options.link] { Application::ActivateDeepLink(link); });
        }
        host->Run();
    }
    SDL_Quit();
    return status;
}
