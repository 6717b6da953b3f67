/*
 * Checks and requests runtime permissions by calling the Java permission class through the bridge.
 * Both functions first ask whether that class is registered and, where it is not, act as if the
 * user had agreed. A check returns its answer at once, while a request hands Java a proxy object
 * whose incoming method calls are matched by name to the caller's callbacks.
 */
#include "platform/phone/Permissions.h"

#include "base/Log.h"
#include "platform/phone/JavaBridge.h"

#include <fmt/format.h>

namespace korvel::Permissions {

bool HasUserAuthorized(std::string_view permission) {
    if (!Java::HasClass(JavaClassName)) {
        return true;
    }
    auto answer = Java::CallStatic(JavaClassName, "checkPermission", permission);
    if (!answer) {
        Log::Error("Permission check of {} failed: {}", permission, answer.Error());
        return false;
    }
    // An answer that is not a boolean counts as not granted, like a failed call.
    const bool* granted = std::get_if<bool>(&*answer);
    return granted && *granted;
}

void Request(std::string_view permission, Callbacks callbacks) {
    if (!Java::HasClass(JavaClassName)) {
        // Here the callback runs before Request returns, on the caller's own thread.
        if (callbacks.granted) {
            callbacks.granted(std::string(permission));
        }
        return;
    }
    auto proxy = Java::MakeProxy(
        CallbackInterface,
        [callbacks = std::move(callbacks)](std::string_view method,
                                           std::span<const JavaValue> args) -> Result<JavaValue> {
            auto name = Java::Argument<std::string>(args, 0, method);
            if (!name) {
                return Failure{name.Error()};
            }
            std::function<void(const std::string&)> call;
            if (method == "onPermissionGranted") {
                call = callbacks.granted;
            } else if (method == "onPermissionDenied") {
                call = callbacks.denied;
            } else if (method == "onPermissionDeniedAndDontAskAgain") {
                call = callbacks.deniedAndDontAskAgain ? callbacks.deniedAndDontAskAgain : callbacks.denied;
            } else {
                return Failure{fmt::format("{} has no method {}", CallbackInterface, method)};
            }
            // An unset callback is skipped, and Java still gets a successful, empty result.
            if (call) {
                call(*name);
            }
            return JavaValue{};
        });
    if (auto sent = Java::CallStatic(JavaClassName, "requestPermission", permission, proxy); !sent) {
        Log::Error("Permission request of {} failed: {}", permission, sent.Error());
    }
}

} // namespace korvel::Permissions
