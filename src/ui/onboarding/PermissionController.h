#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Korvel {

class TheKorvel;

/// The app's permission types; Notification has no runtime permission of its own.
KORVEL_ENUM(PermissionType, Camera = 0, Location = 1, Storage = 2, Microphone = 3, Notification = 4)

/// The app's single runtime-permission service, on the root object: it asks the platform, turns
/// the answers (which may arrive on the platform's thread) into main-thread results, remembers a
/// refused location and the answers reported to analytics, and on the camera and location
/// answers starts what waits for them. Results carry a state: 0 ask the user, 1 granted, 2 denied.
class PermissionController final : public korvel::Component {
public:
    static constexpr int NotAsked = 0;
    static constexpr int Granted = 1;
    static constexpr int Denied = 2;

    static constexpr const char* AUDIO_PERMISSION = "android.permission.RECORD_AUDIO";
    static constexpr const char* STORAGE_WRITE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* CAMERA_PERMISSION = "android.permission.CAMERA";
    static constexpr const char* LOCATION_PERMISSION = "android.permission.ACCESS_FINE_LOCATION";
    /// Holds -1 once the user refused location: the app never asks again.
    static constexpr const char* LocationRefusedKey = "android.permission.ACCESS_FINE_LOCATION";

    /// Raised with every result, after the controller's own handling.
    korvel::Event<PermissionType, int> GotPermissionState;

    /// The controller in the scene, set at its creation.
    static PermissionController* Instance();

    /// Reports the current state without asking the user.
    void CheckPermission(PermissionType type);
    /// Asks the user through the platform, behind a full-screen loader; one request at a time.
    void RequestPermission(PermissionType type);
    /// Raises GotPermissionState directly, without the controller's own handling.
    void InvokePermissionResult(PermissionType type, int state);
    /// Whether the platform's permission of that name is granted (always true off a phone).
    static bool CheckAndroidPermission(const std::string& name);

    /// The platform's name of a type; none for Notification.
    static std::optional<std::string> AndroidName(PermissionType type);
    static std::optional<PermissionType> TypeOfAndroidName(const std::string& name);

protected:
    void OnCreate() override;

private:
    void RequestAndroidPermission(const std::string& name);
    korvel::Task WaitForAnswer();
    void OnGotPermissionState(PermissionType type, int state);
    /// The root, found when first needed; null in a scene without one.
    TheKorvel* Root();

    korvel::Handle<TheKorvel> theKorvel;
    std::string pendingPermission;
    /// -1 while no answer has arrived, else 1 or 2. Shared with the platform's callbacks, which
    /// may outlive the controller and run on another thread.
    std::shared_ptr<std::atomic<int>> pendingState = std::make_shared<std::atomic<int>>(-1);
};

} // namespace Korvel
