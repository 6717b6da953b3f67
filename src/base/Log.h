#pragma once

#include "base/Event.h"

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace korvel {

/// Kinds of log message, numbered as the app's log listeners and reports expect.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

struct LogMessage {
    LogType type = LogType::Log;
    std::string text;
    /// Where the message came from, when known; empty otherwise.
    std::string stackTrace;
};

/// The app's log: every message goes to its listeners and, unless silenced, to stderr.
namespace Log {

void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

/// Listeners of every message. A message logged by a listener reaches the others but not, again,
/// the listeners (no feedback loops).
Event<const LogMessage&>& Received();

/// Whether messages are echoed to stderr (default true).
void SetEcho(bool echo);

inline void Info(std::string_view text) {
    Write(LogType::Log, text);
}
inline void Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Exception(const std::exception& error);
/// Logs `text` as a failed assertion when `condition` is false.
inline void Assert(bool condition, std::string_view text) {
    if (!condition) {
        Write(LogType::Assert, text);
    }
}

template <class... A>
void Info(fmt::format_string<A...> format, A&&... args) {
    Write(LogType::Log, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(LogType::Warning, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogType::Error, fmt::format(format, std::forward<A>(args)...));
}

} // namespace Log
} // namespace korvel
