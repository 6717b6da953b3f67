/*
 * Runs a child program over three pipes and reads the memory figures of a process from /proc. The
 * constructor spawns the child and starts a thread that drains its stderr into stamped lines,
 * while Do uses stdin and stdout from the caller's thread. Only the log lines are shared between
 * the two threads, so logMutex guards them and nothing else. A positive pid means the child was
 * spawned and Quit has not yet collected it; Do and Quit test it first.
 */
#include "DriveProcess.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace korvel::bench {

DriveProcess::DriveProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> args{program.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    int in[2], out[2], err[2];
    // O_CLOEXEC keeps the parent's pipe ends out of the child. Without it the child would hold a
    // write end of its own stdin and never see end of input when Quit closes toApp.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates at 0, 1 and 2 do not carry the close-on-exec flag, so exactly these three
    // survive into the child.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // These pointers reach into the strings of args, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    spawnedAt = BenchClock::now();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here so that the reads on out and err can reach end of file once
    // the child is gone.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return;
    }
    pid = child;
    toApp = in[1];
    fromApp = out[0];
    logReader = std::thread([this, fd = err[0]] { ReadLog(fd); });
}

DriveProcess::~DriveProcess() {
    Quit();
}

void DriveProcess::ReadLog(int fd) {
    std::string partial;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        // One stamp serves the whole chunk, so lines that arrive in the same read share a time.
        const auto now = BenchClock::now();
        partial.append(buffer, static_cast<std::size_t>(got));
        std::lock_guard lock(logMutex);
        // Text after the last newline stays in partial until a later read completes the line.
        for (std::size_t end; (end = partial.find('\n')) != std::string::npos;) {
            logLines.emplace_back(now, partial.substr(0, end));
            partial.erase(0, end + 1);
        }
    }
    close(fd);
}

Json DriveProcess::Do(const std::string& command) {
    if (pid <= 0 || toApp < 0) {
        return Json{{"ok", false}, {"error", "the app is not running"}};
    }
    const std::string line = command + "\n";
    if (write(toApp, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        return Json{{"ok", false}, {"error", "the app does not read its input"}};
    }
    // The deadline covers the whole answer: each pass polls only for what is left, so an answer
    // arriving in pieces cannot extend the wait.
    const auto until = BenchClock::now() + std::chrono::seconds(60);
    while (pending.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - BenchClock::now());
        pollfd wait{fromApp, POLLIN, 0};
        char buffer[65536];
        ssize_t got = 0;
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0 ||
            (got = read(fromApp, buffer, sizeof buffer)) <= 0) {
            return Json{{"ok", false}, {"error", fmt::format("no answer to \"{}\"", command)}};
        }
        pending.append(buffer, static_cast<std::size_t>(got));
    }
    answeredAt = BenchClock::now();
    const std::size_t end = pending.find('\n');
    const std::string answer = pending.substr(0, end);
    // Bytes past the newline stay in pending for the next call.
    pending.erase(0, end + 1);
    auto parsed = ParseJson(answer, "korvel-drive");
    return parsed ? *parsed : Json{{"ok", false}, {"error", "not JSON: " + answer}};
}

std::optional<BenchClock::time_point> DriveProcess::LogLineAt(const std::string& text) const {
    std::lock_guard lock(logMutex);
    for (const auto& [at, line] : logLines) {
        if (line.find(text) != std::string::npos) {
            return at;
        }
    }
    return std::nullopt;
}

std::string DriveProcess::LogTail() const {
    std::lock_guard lock(logMutex);
    std::string tail;
    // With 25 lines this starts at index 5; with 20 or fewer, at 0.
    const std::size_t first = logLines.size() > 20 ? logLines.size() - 20 : 0;
    for (std::size_t i = first; i < logLines.size(); ++i) {
        tail += logLines[i].second + "\n";
    }
    return tail;
}

int DriveProcess::Quit() {
    if (pid <= 0) {
        return -1;
    }
    close(toApp);
    toApp = -1;
    int status = 0;
    int code = -1;
    for (int waited = 0; waited < 30'000; waited += 10) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // An end by signal becomes 128 plus its number, so SIGSEGV (11) gives 139.
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        usleep(10'000);
    }
    // Still running after 3000 waits of 10 ms. The second waitpid collects the killed child, and
    // the result stays -1.
    if (code == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // Joined only after the child has ended, since ReadLog returns when the log pipe closes.
    if (logReader.joinable()) {
        logReader.join();
    }
    close(fromApp);
    fromApp = -1;
    // Makes a second call, such as the destructor's after an explicit Quit, return -1 at once.
    pid = -1;
    return code;
}

Resident ResidentOf(int pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    Resident resident;
    std::string line;
    // A line such as "VmRSS:  2048 kB" splits into the key and 2048. If the file cannot be opened
    // the loop never runs and both figures stay zero.
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = 0;
        fields >> key >> kb;
        if (key == "VmRSS:") {
            resident.nowKb = kb;
        } else if (key == "VmHWM:") {
            resident.peakKb = kb;
        }
    }
    return resident;
}

} // namespace korvel::bench
