/*
 * Plays the phone for the engine by writing the shared state objects that the app reads: screen,
 * input, sensors, location and device. The constructor fills them once and sets up the permission
 * classes; FrameStart then refreshes them each frame. Its order matters: posted work and dialogs
 * come first, then the device's motion, then the screen that follows from it, then touches and
 * keys, and last the location service. SetPaused can come from the host or from a permission
 * dialog, and leaves touches for the next FrameStart to cancel.
 */
#include "host/Phone.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "host/java/AndroidCamera.h"
#include "platform/Files.h"
#include "platform/Hash.h"
#include "platform/Locale.h"
#include "platform/MainThread.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "platform/phone/Input.h"
#include "platform/phone/Location.h"
#include "platform/phone/MotionSensors.h"
#include "platform/phone/Permissions.h"

namespace korvel {
namespace {

bool IsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft ||
           orientation == ScreenOrientation::LandscapeRight;
}

// Null for any other reading, which makes FollowScreen keep the way the screen is turned.
std::optional<ScreenOrientation> ScreenOrientationOf(DeviceOrientation device) {
    switch (device) {
    case DeviceOrientation::Portrait:
        return ScreenOrientation::Portrait;
    case DeviceOrientation::PortraitUpsideDown:
        return ScreenOrientation::PortraitUpsideDown;
    case DeviceOrientation::LandscapeLeft:
        return ScreenOrientation::LandscapeLeft;
    case DeviceOrientation::LandscapeRight:
        return ScreenOrientation::LandscapeRight;
    default:
        return std::nullopt;
    }
}

} // namespace

Phone::Phone(Engine& engine, PhoneOptions givenOptions) : engine(engine), options(std::move(givenOptions)) {
    // Refers to the member, because givenOptions has already been moved from.
    const DeviceProfile& profile = options.profile;
    if (Status made = Files::CreateFolders(options.dataFolder); !made) {
        Log::Error("Data folder: {}", made.Error());
    }

    ApplicationState& application = Application::State();
    application.persistentDataPath = options.dataFolder;
    // Part of the data folder's hash is in the name, so apps with different data folders get
    // separate caches.
    application.temporaryCachePath =
        std::filesystem::temp_directory_path() /
        ("korvel-cache-" + Hash::Sha256Hex(options.dataFolder.string()).substr(0, 12));

    DeviceState& device = Device::State();
    device.language = profile.language.empty() ? Locale::SystemLanguageName() : profile.language;
    if (auto id = Device::LoadOrCreateIdentifier(options.dataFolder)) {
        device.uniqueIdentifier = *id;
    } else {
        Log::Error("Device identifier: {}", id.Error());
    }

    ScreenState& screen = Screen::State();
    screen.orientation = ScreenOrientation::Portrait;
    // A phone's screen is about 2.6 inches across.
    screen.dpi = static_cast<float>(profile.screen.x) / 2.6f;
    FollowScreen();

    Location::State().enabledByUser = profile.location.has_value();
    MotionSensors::State().gyroscopeAvailable = profile.gyroscope;
    // A step of zero time fills in the sensors' first values without moving the device.
    motion.Write(MotionSensors::State(), 0, profile.gyroscope);

    book = std::make_unique<PermissionBook>(profile.permissions, options.dataFolder / "Permissions.json");
    platformThread = std::make_unique<PlatformThread>();
    PermissionDialog dialog = options.permissionDialog;
    if (!dialog) {
        dialog = [](const std::string& permission) {
            Log::Info("Permission {} granted: no one to ask without a display", permission);
            return true;
        };
    }
    // Built after the book and the platform thread because it is handed both. The last argument
    // lets it pause and resume the app.
    permissions = std::make_shared<RuntimePermissions>(*book, *platformThread, std::move(dialog),
                                                       [this](bool pause) { SetPaused(pause); });
    Java::RegisterClass(Permissions::JavaClassName, permissions);
    Java::RegisterClass(AndroidCamera::ClassName, std::make_shared<AndroidCamera>());
}

// Without the explicit reset the permissions member would be released before the thread, as
// members go in reverse order of declaration.
Phone::~Phone() {
    // Answers still on their way are delivered before the app's state goes.
    platformThread.reset();
}

void Phone::SetPaused(bool pause) {
    // Repeated calls with the same value stop here, so the event is raised just on a change.
    if (pause == paused) {
        return;
    }
    paused = pause;
    if (pause) {
        // Whatever is held down at this moment is let go, so that it does not still count as held
        // after the resume.
        pointers.ReleaseAll();
        keys.ReleaseAll();
        navigation.ReleaseAll();
        cancelTouches = true;
    }
    Log::Info("Application {}", pause ? "paused" : "resumed");
    engine.ApplicationPaused.Raise(pause);
}

Vector2Int Phone::ScreenSize() const {
    const Vector2Int portrait = options.profile.screen;
    // The profile gives the portrait size: 1080 by 1920 becomes 1920 by 1080 in either landscape.
    return IsLandscape(Screen::State().orientation) ? Vector2Int(portrait.y, portrait.x) : portrait;
}

void Phone::FollowScreen() {
    ScreenState& screen = Screen::State();
    ScreenOrientation next = screen.orientation;
    if (screen.requestedOrientation == ScreenOrientation::AutoRotation) {
        // With auto-rotation the screen follows the device, but a turn that the app does not
        // allow, or a reading that matches no screen orientation, leaves it as it is.
        if (auto turned = ScreenOrientationOf(MotionSensors::State().orientation);
            turned && screen.allowedRotations.Allows(*turned)) {
            next = *turned;
        }
    } else if (screen.requestedOrientation != ScreenOrientation::Unknown) {
        next = screen.requestedOrientation;
    }
    // Taken before the fields are overwritten, so that the callback runs when the size really
    // changes. A turn from one landscape to the other keeps the size and does not call it.
    const Vector2Int before{screen.width, screen.height};
    screen.orientation = next;
    const Vector2Int size = ScreenSize();
    screen.width = size.x;
    screen.height = size.y;
    screen.safeArea = Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    screen.displayCount = 1;
    pointers.SetScreenSize(size);
    if (size != before && screenChanged) {
        screenChanged(size);
    }
}

void Phone::RunLocation() {
    LocationState& location = Location::State();
    location.enabledByUser = options.profile.location.has_value();
    if (location.status != LocationStatus::Initializing) {
        // Clears the start mark, so the next start waits its full time again. Once the service is
        // running, this return also keeps the first fix in place.
        locationStartedAt = -1;
        return;
    }
    if (!location.enabledByUser || !book->IsGranted(Permissions::Location)) {
        Log::Info("Location service failed: {}",
                  location.enabledByUser ? "no location permission" : "switched off");
        location.status = LocationStatus::Failed;
        return;
    }
    const double now = Time::UnscaledTime();
    // A negative value means not started. If the first frame here is at 10.0 seconds, the fix
    // comes on the first frame at 10.5 or later.
    if (locationStartedAt < 0) {
        locationStartedAt = now;
    }
    // A first fix takes a moment on a phone too.
    if (now - locationStartedAt < 0.5) {
        return;
    }
    LocationFix fix;
    fix.latitude = options.profile.location->latitude;
    fix.longitude = options.profile.location->longitude;
    // The accuracy is never reported as finer than 5 metres: a wish for 1 gives 5, a wish for 10
    // gives 10.
    fix.horizontalAccuracy = std::max(5.0f, location.desiredAccuracy);
    fix.verticalAccuracy = fix.horizontalAccuracy;
    fix.timestamp = Clock::Current().UtcNow().ToUnixSeconds();
    location.lastFix = fix;
    location.status = LocationStatus::Running;
}

void Phone::FrameStart() {
    MainThread::RunPosted();
    permissions->ShowDialogs();

    const float deltaTime = Time::UnscaledDeltaTime();
    if (options.profile.gyroscope) {
        motion.Turn(turning, deltaTime);
    }
    // Must come before FollowScreen, which reads the device's orientation from this state.
    motion.Write(MotionSensors::State(), deltaTime, options.profile.gyroscope);
    FollowScreen();

    InputState& input = Input::State();
    const double now = Time::RealtimeSinceStartup();
    if (cancelTouches) {
        input.touches = tracker.CancelAll(now);
        // The result is dropped on purpose: pointer changes from the frame of the cancellation
        // must not reach the tracker as new touches.
        pointers.TakeFrame();
        cancelTouches = false;
    } else {
        input.touches = tracker.Update(pointers.TakeFrame(), now);
    }
    keys.TakeFrame(input);

    RunLocation();
}

void Phone::Draw() {
    // Wall time, not the clock the app reads: drivers step that one.
    drawStartedAt = SystemClock().MonotonicSeconds();
}

} // namespace korvel
