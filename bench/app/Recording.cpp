// Main-thread work a frame while the screen is recorded, measured on korvel-drive as its own
// process against the sample backend on loopback, in the virtual room with the poster's content
// on the screen. Three figures over 300 frames (5 s of app time) each: the same view without a
// recording, while recording, and the frames after the stop, while the file is finished. Each is
// `stats` (main-thread work without drawing, p50 / p99 / max, and drawing's p50, which includes
// reading the screen back for the recorder).
//
//     bench_recording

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

void Print(const char* what, const Json& stats) {
    fmt::print(
        "{:<40} main_ms p50 {:.2f}  p99 {:.2f}  max {:.2f}   draw_ms p50 {:.1f}  p99 {:.1f}   ({} frames)\n",
        what, stats["main_ms"]["p50"].get<double>(), stats["main_ms"]["p99"].get<double>(),
        stats["main_ms"]["max"].get<double>(), stats["draw_ms"]["p50"].get<double>(),
        stats["draw_ms"]["p99"].get<double>(), stats["frames"].get<int>());
}

/// 300 frames, a few at a time as a journey steps them.
Json Measure(DriveProcess& app) {
    app.Do("stats");
    for (int chunk = 0; chunk < 30; ++chunk) {
        app.Do("step 10");
    }
    return app.Do("stats");
}

int Main() {
    BenchBackend samples("recording");
    {
        DriveProcess app(KORVEL_DRIVE, samples.DriveArguments());
        if (!app.Started()) {
            Fail("korvel-drive did not start");
        }
        PassOnboarding(app);
        app.Do("look poster");
        app.Do("step 240");
        app.Do("settle");
        Print("the poster's content, not recording", Measure(app));
        if (!app.Do("click PhotoMode").value("ok", false) || !app.Do("click Capture").value("ok", false)) {
            Fail("no capture button: " + app.LogTail());
        }
        // The storage and microphone questions.
        for (int page = 0; page < 3; ++page) {
            app.Do("step 10");
            app.Do("click OK");
        }
        app.Do("step 10");
        Print("recording", Measure(app));
        app.Do("click Capture");
        Print("after the stop, the file finishing", Measure(app));
        app.Quit();
    }
    return 0;
}

} // namespace
} // namespace korvel::bench

int main() {
    try {
        return korvel::bench::Main();
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench_recording: {}\n", error.what());
        return 1;
    }
}
