#pragma once

#include "base/Json.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvel::bench {

using BenchClock = std::chrono::steady_clock;

/// korvel-drive as its own process: one command a line in, one JSON answer a line out, and its log
/// read line by line on a thread of its own, each line stamped with the time it arrived.
class DriveProcess {
public:
    /// Starts `program` with `arguments`; Started() tells whether it runs.
    DriveProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    /// Ends the app as end of input does (killed after 30 s).
    ~DriveProcess();
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;

    bool Started() const { return pid > 0; }
    int Pid() const { return pid; }
    /// The time just before the process was spawned.
    BenchClock::time_point SpawnedAt() const { return spawnedAt; }

    /// One command and its answer; `{"ok": false, ...}` when the app does not answer in 60 s.
    Json Do(const std::string& command);
    /// When the answer to the last command arrived.
    BenchClock::time_point AnsweredAt() const { return answeredAt; }

    /// When the first log line containing `text` arrived, if one has.
    std::optional<BenchClock::time_point> LogLineAt(const std::string& text) const;
    /// The last lines of the log, for failures.
    std::string LogTail() const;

    /// Closes the app's input and waits for it to end; its exit code.
    int Quit();

private:
    void ReadLog(int fd);

    int pid = -1;
    int toApp = -1, fromApp = -1;
    std::string pending;
    BenchClock::time_point spawnedAt, answeredAt;
    std::thread logReader;
    mutable std::mutex logMutex;
    std::vector<std::pair<BenchClock::time_point, std::string>> logLines;
};

/// Kilobytes of the process's resident set: now and at its peak (VmRSS, VmHWM); zero when unknown.
struct Resident {
    long nowKb = 0;
    long peakKb = 0;
};
Resident ResidentOf(int pid);

} // namespace korvel::bench
