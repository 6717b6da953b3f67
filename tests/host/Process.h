/*
 * Runs a program as a child process whose standard streams are files, and offers a bounded polling
 * wait for other conditions. The constructor starts the child at once; Wait reaps it and stores
 * its code, after which Signal and the destructor leave the process id alone. With files in place
 * of pipes the child cannot block on unread output, and the output can be read while it runs or
 * after it ended.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace korvel::testing {

// A file that cannot be opened gives an empty text, the same as an empty file.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A program run with its standard input from a text and its output into files of `folder`.
class Process {
public:
    // The counter keeps the files of several runs in one folder apart: the first run gets out-1,
    // out-1.err and out-1.in. The folder must exist already.
    Process(const std::vector<std::string>& argv, const std::string& input,
            const std::filesystem::path& folder, const std::vector<std::string>& environment = {})
        : out(folder / ("out-" + std::to_string(++Counter()))), err(out.string() + ".err") {
        const std::filesystem::path in = out.string() + ".in";
        // The temporary stream is closed at the end of this statement, so the whole input is on
        // disk before the child opens it.
        std::ofstream(in, std::ios::binary) << input;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The spawn call wants writable char pointers, so the strings are copied. The pointers
        // stay valid because the copy is not changed after they are taken.
        std::vector<std::string> args = argv;
        std::vector<char*> rawArgs;
        for (auto& arg : args) {
            rawArgs.push_back(arg.data());
        }
        rawArgs.push_back(nullptr);
        // `environment` ("NAME=value") replaces what this process has of the same names.
        auto named = [](const std::string& entry, const std::string& other) {
            // Names are compared with their equals sign: PATH=/a and PATH=/b both give PATH=,
            // while PATHS=/a gives PATHS= and is kept apart.
            return entry.substr(0, entry.find('=') + 1) == other.substr(0, other.find('=') + 1);
        };
        std::vector<std::string> env(environment);
        for (char** at = environ; *at; ++at) {
            const std::string entry(*at);
            if (std::none_of(environment.begin(), environment.end(),
                             [&](const std::string& o) { return named(entry, o); })) {
                env.push_back(entry);
            }
        }
        std::vector<char*> rawEnv;
        for (auto& entry : env) {
            rawEnv.push_back(entry.data());
        }
        rawEnv.push_back(nullptr);
        // No search through PATH takes place, so the first argument must be the path of the
        // program, and the list must not be empty.
        if (posix_spawn(&pid, rawArgs[0], &actions, nullptr, rawArgs.data(), rawEnv.data()) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    /// The exit code once it ends within `seconds`; -1 when it had to be killed.
    int Wait(double seconds = 30) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid > 0 && !exited) {
            int status = 0;
            // Returns 0 while the child still runs. Asking before looking at the deadline lets a
            // child that ended just in time keep its own code.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                // A child ended by a signal gets 128 plus the signal's number, as in a shell:
                // signal 9 gives 137.
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                exited = true;
                code = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A further Wait returns the stored code, and a program that never started gives -1 at
        // once.
        return code;
    }
    void Signal(int number) {
        // Once the child is reaped the system may give its id to another process, which must not
        // get the signal.
        if (pid > 0 && !exited) {
            kill(pid, number);
        }
    }
    std::string Output() const { return ReadFile(out); }
    std::string Errors() const { return ReadFile(err); }
    bool Started() const { return pid > 0; }

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
    // Declared in this order because `err` is built from `out`.
    std::filesystem::path out, err;
    pid_t pid = -1;
    bool exited = false;
    int code = -1;
};

/// Waits (bounded) until `condition` holds, checking every few milliseconds.
template <class Condition>
bool WaitFor(Condition condition, double seconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is checked before the deadline, so it runs at least once. It may do work of
    // its own, such as running a frame, and is not interrupted when the time is up.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace korvel::testing
