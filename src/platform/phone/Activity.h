#pragma once

#include "base/Result.h"
#include "platform/phone/JavaBridge.h"

namespace korvel::Activity {

/// The app's player class on the Java side; its static `currentActivity` is the running activity.
constexpr const char* PlayerClassName = "fi.ferrowind.korvel.KorvelPlayer";
/// The app's own activity class, with the screen recorder and the media store.
constexpr const char* CustomActivityClassName = "fi.ferrowind.korvel.CustomPlayerActivity";

/// The running activity.
Result<JavaRef> Current();
/// Its application context.
Result<JavaRef> ApplicationContext();

} // namespace korvel::Activity
