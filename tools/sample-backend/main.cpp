// korvel-sample-backend: serves the sample campaigns on 127.0.0.1 and writes the app's config.
//
//     korvel-sample-backend [--folder DIR] [--cloud DIR] [--port N] [--config FILE] [--verbose]
//
// Prints one JSON line with the config file and the API address once it serves, then runs until
// interrupted. The config file holds the credentials made up at this start. --cloud is the folder of
// the cloud recognition database's pictures (the sample targets).

#include "base/Json.h"
#include "sample-backend/SampleBackend.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

int Usage() {
    fmt::print(stderr, "usage: korvel-sample-backend [--folder DIR] [--cloud DIR] [--port N] [--config FILE] "
                       "[--verbose]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = KORVEL_SAMPLE_BACKEND_FOLDER;
    std::filesystem::path cloud = KORVEL_SAMPLE_CLOUD_FOLDER;
    std::filesystem::path config =
        std::filesystem::temp_directory_path() /
        fmt::format("korvel-sample-backend-{}.json", static_cast<long>(::getpid()));
    int port = 0;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--folder" && hasValue) {
            folder = argv[++i];
        } else if (option == "--cloud" && hasValue) {
            cloud = argv[++i];
        } else if (option == "--port" && hasValue) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 65535) {
                return Usage();
            }
            port = static_cast<int>(value);
        } else if (option == "--config" && hasValue) {
            config = argv[++i];
        } else if (option == "--verbose") {
            verbose = true;
        } else {
            return Usage();
        }
    }

    // Signals are taken by sigwait below, not by handlers.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    korvel::sample::SampleBackend backend(folder, cloud);
    if (verbose) {
        backend.SetObserver([](const korvel::sample::ReceivedRequest& request) {
            fmt::print(stderr, "{} {} -> {}\n", request.method, request.path, request.status);
        });
    }
    if (korvel::Status started = backend.Start(port); !started) {
        fmt::print(stderr, "korvel-sample-backend: {}\n", started.Error());
        return 1;
    }
    if (korvel::Status written = backend.WriteConfig(config); !written) {
        fmt::print(stderr, "korvel-sample-backend: {}\n", written.Error());
        return 1;
    }
    const korvel::Json announcement = {{"config", config.string()}, {"api", backend.RootUrl() + "api/"}};
    fmt::print("{}\n", korvel::DumpJson(announcement));
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    backend.Stop();
    std::filesystem::remove(config);
    return 0;
}
