#pragma once

#include <string_view>

namespace Korvel {

/// A levelled logger: each line is the local date and time, a space and the message.
class KorvelLogger {
public:
    enum class LogLevel { DEBUG = 0, WARNING = 1, ERROR = 2, NOLOGS = 3 };

    /// Only at DEBUG.
    static void Log(std::string_view message);
    /// At DEBUG or WARNING.
    static void LogWarning(std::string_view message);
    /// At any level but NOLOGS.
    static void LogError(std::string_view message);

    static LogLevel Level();
    /// Sets the shared level from `loggingLevel`; DEBUG in debug builds.
    void ApplyLevel() const;

    LogLevel loggingLevel = LogLevel::DEBUG;
};

} // namespace Korvel
