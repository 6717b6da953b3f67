#pragma once

#include "engine/scene/Engine.h"
#include "host/DeviceMotion.h"
#include "host/DeviceProfile.h"
#include "host/PlatformThread.h"
#include "host/input/KeyboardInput.h"
#include "host/input/NavigationInput.h"
#include "host/input/PointerInput.h"
#include "host/input/TouchTracker.h"
#include "host/java/RuntimePermissions.h"
#include "platform/phone/Screen.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace korvel {

struct PhoneOptions {
    DeviceProfile profile;
    /// The app's data folder (created when missing).
    std::filesystem::path dataFolder;
    /// The system's permission dialog; null: nobody can be asked (headless), so requests are
    /// granted, and logged.
    PermissionDialog permissionDialog;
};

/// The phone that the desktop plays, as the engine's first system: it feeds the phone's
/// interfaces (platform/phone/) at the start of every frame from the pointers, keys and the
/// turned device that the window or a driver operate, follows the app's screen requests, runs the
/// location service and the permission dialogs, and raises pause and resume. Knows no SDL.
class Phone final : public EngineSystem {
public:
    Phone(Engine& engine, PhoneOptions options);
    ~Phone() override;

    const DeviceProfile& Profile() const { return options.profile; }
    PointerInput& Pointers() { return pointers; }
    KeyboardInput& Keys() { return keys; }
    /// The desktop's keys for the virtual room (not the app's).
    NavigationInput& Navigation() { return navigation; }
    DeviceMotion& Motion() { return motion; }

    /// How fast the desktop's keys turn the device now, degrees per second (yaw, pitch, roll).
    void SetTurning(Vector3 degreesPerSecond) { turning = degreesPerSecond; }
    /// Pauses or resumes the app (raising Engine::ApplicationPaused when it changes); a pause
    /// cancels the touches under way.
    void SetPaused(bool paused);
    bool Paused() const { return paused; }

    /// The screen's size in pixels as it is turned now.
    Vector2Int ScreenSize() const;
    /// Called when the screen turns or changes size, with the new size.
    std::function<void(Vector2Int)> screenChanged;

    void FrameStart() override;
    void Draw() override;

    /// When this frame's drawing began, in seconds of the system's monotonic clock.
    double DrawStartedAt() const { return drawStartedAt; }

private:
    void FollowScreen();
    void RunLocation();

    Engine& engine;
    PhoneOptions options;
    PointerInput pointers;
    KeyboardInput keys;
    NavigationInput navigation;
    TouchTracker tracker;
    DeviceMotion motion;
    Vector3 turning{0};
    bool paused = false;
    bool cancelTouches = false;
    double locationStartedAt = -1;
    double drawStartedAt = 0;
    std::unique_ptr<PermissionBook> book;
    std::unique_ptr<PlatformThread> platformThread;
    std::shared_ptr<RuntimePermissions> permissions;
};

} // namespace korvel
