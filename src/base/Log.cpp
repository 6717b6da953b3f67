/*
 * Write echoes a message to stderr if enabled, then raises it to the listeners, using one state
 * shared by all the functions here. An exception that escapes a listener comes back into Write
 * while that raise is still running, and the depth count keeps it from starting another.
 */
#include "base/Log.h"

#include "base/Statics.h"

#include <cstdio>

namespace korvel {
namespace {

struct LogState {
    Event<const LogMessage&> received;
    bool echo = true;
    int depth = 0;
};

LogState& State() {
    return Static<LogState>();
}

} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

void ReportEscapedException(std::exception_ptr error, const char* where) {
    try {
        // Rethrowing is how the type and text behind an exception_ptr are reached; the pointer
        // must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Log::Write(LogType::Exception, fmt::format("{} in {}", exception.what(), where));
    } catch (...) {
        Log::Write(LogType::Exception, fmt::format("unknown exception in {}", where));
    }
}

namespace Log {

void Write(LogType type, std::string_view text, std::string_view stackTrace) {
    LogState& state = State();
    if (state.echo) {
        // The view need not end in a zero, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(text.size()), text.data());
    }
    // A nested message has been echoed by now but goes to no listener; otherwise a listener that
    // logs would recurse without end.
    if (state.depth > 0) {
        return;
    }
    ++state.depth;
    state.received.Raise(LogMessage{type, std::string(text), std::string(stackTrace)});
    --state.depth;
}

Event<const LogMessage&>& Received() {
    return State().received;
}

void SetEcho(bool echo) {
    State().echo = echo;
}

void Exception(const std::exception& error) {
    Write(LogType::Exception, error.what());
}

} // namespace Log
} // namespace korvel
