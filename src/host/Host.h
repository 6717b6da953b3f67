#pragma once

#include "base/Maths.h"
#include "base/Result.h"
#include "engine/render/device/RenderSurface.h"
#include "host/AudioDevice.h"
#include "host/Phone.h"

#include <chrono>
#include <memory>
#include <string>

namespace korvel {

class Engine;
class LinkListener;
class RenderSurface;
class Window;

struct HostOptions {
    PhoneOptions phone;
    /// No window: the same frames, paced, with nothing shown.
    bool headless = false;
    std::string title = "Korvel";
    /// The mixer; none plays silence.
    AudioPull audio;
    /// Listen for deep links handed over by later starts with the same data folder.
    bool listenForLinks = true;
};

/// The desktop as a phone for `korvel`: the window (or none), the phone's input, the sound
/// device, hand-overs from later starts, and the frame loop paced to the app's frame rate
/// (60 by default; SDL does not throttle swaps). Keep it past the engine's end: the renderer
/// draws through its window's context until then. The sound device and the
/// hand-overs stop when the engine starts quitting.
class Host {
public:
    /// Opens the window unless headless and adds the Phone to `engine` as its first system.
    static Result<std::unique_ptr<Host>> Create(Engine& engine, HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Phone& GetPhone() { return *phone; }
    /// The sound output (mixing on without a device when there is none).
    AudioDevice& Audio() { return *audio; }
    bool Headless() const { return !window; }
    /// The window; null when headless.
    Window* GetWindow() const { return window.get(); }
    /// The window's surface for the renderer (once); null when headless.
    std::unique_ptr<RenderSurface> TakeRenderSurface();

    /// Runs frames until the app quits, the window is closed or SIGINT or SIGTERM comes (see
    /// CatchQuitSignals).
    void Run();
    /// One frame of Run, paced; false (without a frame) once the app should end.
    bool RunFrame();

    /// The keys of the window, for --help.
    static std::string KeysHelp();

private:
    explicit Host(Engine& engine);

    Engine& engine;
    Phone* phone = nullptr;
    std::unique_ptr<Window> window;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<LinkListener> links;
    bool started = false;
    bool surfaceTaken = false;
    SubscriptionId quitting{};
    bool engineEnding = false;
    std::chrono::steady_clock::time_point lastFrame;
    std::chrono::steady_clock::time_point nextFrame;
};

} // namespace korvel
