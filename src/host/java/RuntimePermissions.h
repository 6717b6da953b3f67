#pragma once

#include "base/Result.h"
#include "host/DeviceProfile.h"
#include "platform/phone/JavaBridge.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace korvel {

class MainThreadPoster;
class PlatformThread;

/// The answers the user gave to permission requests, kept in the data folder as
/// Permissions.json ({"android.permission.CAMERA": true, ...}) like a phone keeps them, and the
/// device file's policy over them.
class PermissionBook {
public:
    PermissionBook(PermissionPolicy policy, std::filesystem::path file);

    /// Granted or denied; none while the user has not been asked.
    std::optional<bool> Answer(const std::string& permission) const;
    bool IsGranted(const std::string& permission) const { return Answer(permission).value_or(false); }
    void Remember(const std::string& permission, bool granted);

private:
    PermissionPolicy policy;
    std::filesystem::path file;
    std::map<std::string, bool> answers;
};

/// Asks the user whether to grant a permission, as the system's dialog does; blocks until
/// answered. Main thread.
using PermissionDialog = std::function<bool(const std::string& permission)>;

/// The Java side's runtime-permission class (Permissions::JavaClassName): "checkPermission"(name)
/// answers at once; "requestPermission"(name, callback) answers later, on the platform thread,
/// through the callback's onPermissionGranted or onPermissionDenied. A request the user has
/// not answered yet waits for ShowDialogs, which the host calls at the start of a frame.
class RuntimePermissions final : public JavaClass {
public:
    RuntimePermissions(PermissionBook& book, PlatformThread& platformThread, PermissionDialog dialog,
                       std::function<void(bool paused)> pauseApp);

    Result<JavaValue> CallStatic(std::string_view method, std::span<const JavaValue> args) override;

    /// Shows the dialogs of waiting requests: the app pauses while one is open, as on a phone.
    void ShowDialogs();
    std::size_t WaitingCount() const { return waiting.size(); }

private:
    void Answer(const std::string& permission, const JavaRef& callback, bool granted);

    PermissionBook& book;
    PlatformThread& platformThread;
    PermissionDialog dialog;
    std::function<void(bool)> pauseApp;
    std::deque<std::pair<std::string, JavaRef>> waiting;
    std::shared_ptr<MainThreadPoster> poster;
};

} // namespace korvel
