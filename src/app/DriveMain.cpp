// korvel-drive [OPTIONS] [LINK]: the app headless, driven by one command a line on standard input
// and answering each with one line of JSON on standard output.

#include "app/AppSetup.h"
#include "base/Text.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/device/RenderSurface.h"
#include "engine/scene/Engine.h"
#include "host/AudioDevice.h"
#include "host/MemoryPolicy.h"
#include "host/Phone.h"
#include "host/Signals.h"
#include "host/SteppedClock.h"
#include "host/UrlOpener.h"
#include "host/drive/DriveSession.h"
#include "platform/MainThread.h"
#include "platform/phone/Application.h"

#include <iostream>
#include <string>

using namespace korvel;

namespace {
// The help text that ReadCommandLine gets as its footer; it also sets out the contract for whoever
// writes commands to standard input.
constexpr const char* Commands =
    "Commands, one a line; a frame is 1/60 s of app time; X Y are screenshot pixels from the top-left:\n"
    "  step N                 N frames\n"
    "  settle                 frames until no transfer or decoding is pending (at most 10 s)\n"
    "  camera SOURCE          change the camera source\n"
    "  look NAME              in the room, aim at a target, or at floor\n"
    "  touch X Y [X Y]        these fingers are now down; one frame\n"
    "  release                all fingers lifted; one frame\n"
    "  tap X Y                a short touch there\n"
    "  click TEXT             a tap on the topmost visible control with that text or name\n"
    "  type TEXT              keyboard text\n"
    "  back                   the back key\n"
    "  link URL               a deep link\n"
    "  pause, resume          the app's lifecycle\n"
    "  shot FILE              the screen as PNG\n"
    "  dump [PATH]            the scene's objects, or those at and under PATH (poster/ContentParent)\n"
    "  stats                  frame times since the last stats\n"
    "Each answer is {\"ok\": true, ...} or {\"ok\": false, \"error\": \"...\"}; end of input quits.\n";
} // namespace

int main(int argc, char** argv) {
    MapLargeAllocations();
    AppOptions options;
    // A value here ends the program before any engine exists: 0 after --help, 2 after a bad
    // option.
    if (auto exit = ReadCommandLine(argc, argv, "korvel-drive", Commands, options)) {
        return *exit;
    }
    CatchQuitSignals();
    // Unties the C++ streams from C stdio, which is why each answer below needs its own flush.
    std::ios::sync_with_stdio(false);

    Engine engine;
    // App time moves a frame at a time, however long a frame takes to compute.
    auto clock = std::make_shared<SteppedClock>();
    // Installed after the engine is made, because a clock belongs to the running engine and would
    // otherwise go to the process.
    Clock::Install(clock);
    // Takes the start from the stepped clock too; a start read from the system clock would have an
    // unrelated origin.
    engine.Time().realStart = clock->MonotonicSeconds();

    PhoneOptions phoneOptions;
    phoneOptions.profile = options.device;
    phoneOptions.dataFolder = options.dataFolder;
    Phone& phone = engine.AddSystem<Phone>(engine, std::move(phoneOptions));
    Application::State().openUrl = OpenHeadless;
    AudioDevice audio(nullptr, false);
    SetUpApp(engine, options, nullptr, AppRun{true, false, nullptr});
    // Looks the renderer up at each change instead of keeping a pointer, so a size change without
    // a renderer does nothing.
    phone.screenChanged = [](Vector2Int size) {
        if (RenderSystem* renderer = RenderSystem::Current()) {
            renderer->SetScreenSize(size);
        }
    };

    // Declared after the engine, clock and audio device it is given, so it is destroyed before
    // them.
    DriveSession session(engine, phone, *clock, audio);
    session.captureScreen = []() -> Result<Image> {
        RenderSystem* renderer = RenderSystem::Current();
        if (!renderer) {
            // A missing renderer becomes a failed result that the session can report, and the
            // program runs on.
            return Failure{"nothing draws the screen (no renderer)"};
        }
        return renderer->Screenshot();
    };
    if (!options.link.empty()) {
        // Posted, not called, so the link is opened when the main thread's queue runs; the closure
        // holds its own copy of the text.
        MainThread::Poster()->Post([link = options.link] { Application::ActivateDeepLink(link); });
    }
    std::string line;
    // The quit tests come before getline, so a quit asked for by the last command ends the loop
    // without waiting for another line.
    while (!QuitSignalled() && !Application::QuitRequested() && std::getline(std::cin, line)) {
        if (Text::Trim(line).empty()) {
            // A blank line gets no answer, so a driving program must not wait for one.
            continue;
        }
        // Flushed per answer, since the other end of a pipe may wait for it before sending its
        // next command.
        std::cout << session.Execute(line) << "\n" << std::flush;
    }
    return 0;
}
