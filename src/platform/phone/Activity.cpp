/*
 * Fetches the player's current Android activity and its application context through Java calls,
 * turning a missing object into a failure.
 */
#include "platform/phone/Activity.h"

namespace korvel::Activity {

Result<JavaRef> Current() {
    auto activity = Java::GetStatic(PlayerClassName, "currentActivity");
    if (!activity) {
        return Failure{activity.Error()};
    }
    // The value may be of another kind or an empty reference; both end in the failure below.
    if (const JavaRef* object = std::get_if<JavaRef>(&*activity); object && *object) {
        return *object;
    }
    return Failure{"no current activity"};
}

Result<JavaRef> ApplicationContext() {
    auto activity = Current();
    if (!activity) {
        return activity;
    }
    auto context = Java::Call(*activity, "getApplicationContext");
    if (!context) {
        return Failure{context.Error()};
    }
    if (const JavaRef* object = std::get_if<JavaRef>(&*context); object && *object) {
        return *object;
    }
    // Names what came back instead of a usable object.
    return Failure{"getApplicationContext gave " + DescribeJavaValue(*context)};
}

} // namespace korvel::Activity
