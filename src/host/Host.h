#pragma once

#include "base/Maths.h"
#include "base/Result.h"
#include "host/AudioDevice.h"
#include "host/Phone.h"

#include <memory>
#include <string>

namespace korvel {

class Engine;
class LinkListener;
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
/// (60 by default; SDL does not throttle swaps).
class Host {
public:
    /// Opens the window unless headless and adds the Phone to `engine` as its first system.
    static Result<std::unique_ptr<Host>> Create(Engine& engine, HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Phone& GetPhone() { return *phone; }
    bool Headless() const { return !window; }
    /// Shown where nothing draws the screen yet.
    void SetBackground(Color color) { background = color; }

    /// Runs frames until the app quits, the window is closed or SIGINT or SIGTERM comes (see
    /// CatchQuitSignals).
    void Run();

    /// The keys of the window, for --help.
    static std::string KeysHelp();

private:
    explicit Host(Engine& engine);

    Engine& engine;
    Phone* phone = nullptr;
    std::unique_ptr<Window> window;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<LinkListener> links;
    Color background{0.1f, 0.1f, 0.12f, 1};
};

} // namespace korvel
