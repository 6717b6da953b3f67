// Whether loading and clearing content leaves anything behind: korvel-drive, as its own process
// against the sample backend on loopback and with a still picture for its camera, opens the
// poster's and the marker's content by link in turn (each link clears the scene first) for 500
// cycles. It prints the scene's object count and the resident memory after the first cycles and
// after the last: the count should be where it was and memory within 5 MB.
//
//     bench_load_clear [--cycles N]

#include "BenchBackend.h"
#include "DriveProcess.h"

#include "sample-backend/SampleBackend.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace korvel::bench {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error(why);
}

Json Objects(DriveProcess& app) {
    const Json dump = app.Do("dump");
    if (!dump.value("ok", false)) {
        Fail("dump failed: " + app.LogTail());
    }
    return dump["objects"];
}

/// Opens a trigger's content by link and waits until everything it fetches is in and `shown`, one
/// of its items, is there.
void Open(DriveProcess& app, const std::string& link, const std::string& shown) {
    app.Do("link " + link);
    if (!app.Do("settle").value("ok", false)) {
        Fail("the content of " + link + " did not settle: " + app.LogTail());
    }
    app.Do("step 5");
    for (const Json& object : Objects(app)) {
        if (object.value("name", "") == shown) {
            return;
        }
    }
    Fail(link + " did not show " + shown + ": " + app.LogTail());
}

int Main(int cycles) {
    BenchBackend samples("load-clear");
    {
        DriveProcess app(KORVEL_DRIVE,
                         samples.DriveArguments(
                             {"--camera", (samples.Served() / "files" / "media" / "welcome.png").string()}));
        if (!app.Started()) {
            Fail("korvel-drive did not start");
        }
        PassOnboarding(app);
        // The first cycles fill the caches and the pools; what follows must not grow.
        constexpr int warmUp = 10;
        std::size_t objectsAfterWarmUp = 0;
        long residentAfterWarmUpKb = 0;
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            Open(app, "korvel://CloudImage/poster", "poster-image");
            Open(app, "korvel://CloudMark/0", "marker-image");
            if (cycle == warmUp) {
                objectsAfterWarmUp = Objects(app).size();
                residentAfterWarmUpKb = ResidentOf(app.Pid()).nowKb;
            }
        }
        const std::size_t objects = Objects(app).size();
        const long residentKb = ResidentOf(app.Pid()).nowKb;
        fmt::print("| | after {} cycles | after {} | target |\n|---|---|---|---|\n", warmUp, cycles);
        fmt::print("| objects in the scene | {} | {} | the same |\n", objectsAfterWarmUp, objects);
        fmt::print("| resident | {:.1f} MB | {:.1f} MB ({:+.1f}) | within 5 MB |\n",
                   residentAfterWarmUpKb / 1024.0, residentKb / 1024.0,
                   (residentKb - residentAfterWarmUpKb) / 1024.0);
        app.Quit();
    }
    return 0;
}

} // namespace
} // namespace korvel::bench

int main(int argc, char** argv) {
    int cycles = 500;
    if (argc == 3 && std::string(argv[1]) == "--cycles") {
        cycles = std::max(11, std::atoi(argv[2]));
    } else if (argc != 1) {
        fmt::print(stderr, "usage: bench_load_clear [--cycles N]\n");
        return 2;
    }
    try {
        return korvel::bench::Main(cycles);
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench_load_clear: {}\n", error.what());
        return 1;
    }
}
