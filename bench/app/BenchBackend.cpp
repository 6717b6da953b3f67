/*
 * Makes a throwaway copy of the sample campaigns, serves it and writes the config that points the
 * app at it; the destructor takes it all down again.
 */
#include "BenchBackend.h"

#include "sample-backend/SampleBackend.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <stdexcept>

namespace korvel::bench {

namespace fs = std::filesystem;

BenchBackend::BenchBackend(const std::string& name,
                           const std::function<void(const fs::path& served)>& prepare) {
    // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
    // the folder's real path.
    std::string pattern = "/tmp/korvel-bench-" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("no temporary folder");
    }
    folder = pattern;
    const fs::path samples(KORVEL_SAMPLES);
    served = folder / "backend";
    fs::copy(samples / "backend", served, fs::copy_options::recursive);
    // Edits touch only the copy, and come before the backend is created over it.
    if (prepare) {
        prepare(served);
    }
    backend = std::make_unique<sample::SampleBackend>(served, samples / "datasets" / "korvel-samples");
    if (Status started = backend->Start(); !started) {
        throw std::runtime_error(started.Error());
    }
    config = folder / "config.json";
    if (Status written = backend->WriteConfig(config); !written) {
        throw std::runtime_error(written.Error());
    }
}

BenchBackend::~BenchBackend() {
    if (backend) {
        backend->Stop();
    }
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::vector<std::string> BenchBackend::DriveArguments(const std::vector<std::string>& more) const {
    std::vector<std::string> arguments{"--config", config.string(), "--data-dir", (folder / "data").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

void PassOnboarding(DriveProcess& app) {
    app.Do("step 30");
    // Ends at the first click that is not ok, or after five pages.
    for (int page = 0; page < 5 && app.Do("click OK").value("ok", false); ++page) {
        app.Do("step 20");
    }
    app.Do("settle");
}

} // namespace korvel::bench
