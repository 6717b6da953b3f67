#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvel {

/// The runtime permissions, by their Android names, through the Java side's permission class.
/// Off a phone (no such class registered) every permission counts as granted.
namespace Permissions {

inline constexpr const char* Camera = "android.permission.CAMERA";
inline constexpr const char* Location = "android.permission.ACCESS_FINE_LOCATION";
inline constexpr const char* Microphone = "android.permission.RECORD_AUDIO";
inline constexpr const char* Storage = "android.permission.WRITE_EXTERNAL_STORAGE";

/// The Java class that answers for permissions, and the callback interface of its requests.
inline constexpr const char* JavaClassName = "korvel.RuntimePermissions";
inline constexpr const char* CallbackInterface = "korvel.RuntimePermissions$Callback";

/// Whether the user has granted `permission` (main thread).
bool HasUserAuthorized(std::string_view permission);

/// What becomes of a request. Each is called with the permission's name, once, on the platform's
/// thread and not the main thread: keep them to setting a value that the main thread polls.
struct Callbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    /// Refused for good; when unset, `denied` is called instead.
    std::function<void(const std::string&)> deniedAndDontAskAgain;
};

/// Asks the user through the system's dialog (main thread). The answer comes later.
void Request(std::string_view permission, Callbacks callbacks);

} // namespace Permissions
} // namespace korvel
