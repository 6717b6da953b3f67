#include "host/UrlOpener.h"

#include "base/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace korvel {

bool OpenWithSystem(const std::string& url) {
    // The address is one argument: nothing in it is read as an option or by a shell.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Warning("Cannot open {}: xdg-open: {}", url, std::strerror(failed));
        return false;
    }
    Log::Info("Opening {}", url);
    // Reaped when it ends, without holding up the app.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

bool OpenHeadless(const std::string& url) {
    Log::Info("Opening {}: no display, so nothing is shown", url);
    return true;
}

} // namespace korvel
