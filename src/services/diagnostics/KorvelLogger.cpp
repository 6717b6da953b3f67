/*
 * Drops log calls below one shared level and passes the rest, stamped with the time, to
 * korvel::Log. The level starts at DEBUG, so everything passes until an instance's ApplyLevel
 * replaces it.
 */
#include "services/diagnostics/KorvelLogger.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "services/ServicesConfig.h"

#include <fmt/core.h>

namespace Korvel {
namespace {

struct SharedLevel {
    KorvelLogger::LogLevel level = KorvelLogger::LogLevel::DEBUG;
};

std::string Line(std::string_view message) {
    const korvel::DateTime now = korvel::Clock::Current().UtcNow().ToLocal();
    // Padding keeps the columns fixed: 7:04:09 is written 07:04:09.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}", now.Year(), now.Month(), now.Day(),
                       now.Hour(), now.Minute(), now.Second(), message);
}

} // namespace

KorvelLogger::LogLevel KorvelLogger::Level() {
    return korvel::Static<SharedLevel>().level;
}

void KorvelLogger::ApplyLevel() const {
    korvel::Static<SharedLevel>().level = Services().DebugBuild ? LogLevel::DEBUG : loggingLevel;
}

void KorvelLogger::Log(std::string_view message) {
    if (Level() == LogLevel::DEBUG) {
        korvel::Log::Info(Line(message));
    }
}

void KorvelLogger::LogWarning(std::string_view message) {
    // Relies on the numeric order of LogLevel: DEBUG (0) and WARNING (1) pass, ERROR (2) and
    // NOLOGS (3) do not.
    if (Level() <= LogLevel::WARNING) {
        korvel::Log::Warning(Line(message));
    }
}

void KorvelLogger::LogError(std::string_view message) {
    if (Level() != LogLevel::NOLOGS) {
        korvel::Log::Error(Line(message));
    }
}

} // namespace Korvel
