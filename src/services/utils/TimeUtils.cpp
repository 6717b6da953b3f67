/*
 * Reads the time through the current clock, and keeps the server offset in a Static that callers
 * read and write through the returned reference.
 */
#include "services/utils/TimeUtils.h"

#include "base/Clock.h"
#include "base/Statics.h"

#include <cmath>

namespace Korvel::Utils::TimeUtils {
namespace {
struct ServerClock {
    int differenceMinutes = 0;
};
} // namespace

std::int64_t GetUnixTime() {
    return static_cast<std::int64_t>(std::floor(korvel::Clock::Current().UtcNow().ToUnixSeconds()));
}

int& ServerTimeDifferenceMinutes() {
    return korvel::Static<ServerClock>().differenceMinutes;
}

} // namespace Korvel::Utils::TimeUtils
