// Main-thread work a frame while the user scrolls a dashboard of 100 campaigns, measured on
// korvel-drive as its own process against the sample backend on loopback. The backend offers 100
// campaigns of its own (50 promoted, 50 featured), each with its own cover picture. Two figures:
// scrolling at once after the dashboard opens, while the covers arrive, and scrolling once they are
// all in. Each is `stats` (main-thread work without drawing, p50 / p99 / max) over the frames of
// twelve drags down and up the page, with the fling after each release.
//
//     bench_dashboard

#include "BenchBackend.h"
#include "DriveProcess.h"

#include "sample-backend/SampleBackend.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace korvel::bench {
namespace {

namespace fs = std::filesystem;

constexpr int CampaignCount = 100;

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error(why);
}

/// Campaigns "Campaign 000" to "Campaign 099", each with a copy of one of the sample covers under
/// a name of its own, so that every cover is downloaded and decoded.
void WriteCampaigns(const fs::path& served) {
    const char* covers[] = {"poster-cover", "playground-cover", "cloud-cover", "welcome-cover"};
    for (int i = 0; i < CampaignCount; ++i) {
        const std::string cover = fmt::format("bench-cover-{:03}.png", i);
        fs::copy_file(served / "files" / "media" / (std::string(covers[i % 4]) + ".png"),
                      served / "files" / "media" / cover);
        const Json campaign = {
            {"Id", fmt::format("c-bench-{:03}", i)},
            {"Name", fmt::format("Campaign {:03}", i)},
            {"Visibility", i % 2 ? "Featured" : "Promoted"},
            {"CanBeSaved", false},
            {"PresentationInfo",
             {{"Name", fmt::format("Campaign {:03}", i)},
              {"ShortDescription", "A campaign of the scrolling bench"},
              {"Description", "One of a hundred."},
              {"ImageUrl", "{files}media/" + cover},
              {"PresentationObjects",
               {{{"Name", "The poster"},
                 {"ImageUrl", "{files}media/print-poster.png"},
                 {"Trigger", {{"behavior", "cloudimage"}, {"Id", "t-poster"}, {"Identifier", "poster"}}}}}}}},
            {"Triggers", Json::array()}};
        std::ofstream(served / "campaigns" / fmt::format("bench-{:03}.json", i)) << campaign.dump(1);
    }
}

/// A drag (screenshot pixels, one frame a step) and a second of fling after it.
void Drag(DriveProcess& app, int from, int to) {
    for (int step = 0; step <= 20; ++step) {
        app.Do(fmt::format("touch 270 {}", from + (to - from) * step / 20));
    }
    app.Do("release");
    app.Do("step 60");
}

/// Down the page, then ten drags of 400 pixels back and forth in its middle: never past its top,
/// where a pull would reload it.
void Scroll(DriveProcess& app) {
    Drag(app, 850, 150);
    Drag(app, 850, 150);
    for (int drag = 0; drag < 10; ++drag) {
        if (drag % 2) {
            Drag(app, 700, 300);
        } else {
            Drag(app, 300, 700);
        }
    }
}

void Print(const char* what, const Json& stats) {
    fmt::print("{:<44} main_ms p50 {:.2f}  p99 {:.2f}  max {:.2f}   draw_ms p50 {:.1f}   ({} frames)\n", what,
               stats["main_ms"]["p50"].get<double>(), stats["main_ms"]["p99"].get<double>(),
               stats["main_ms"]["max"].get<double>(), stats["draw_ms"]["p50"].get<double>(),
               stats["frames"].get<int>());
}

int Main() {
    BenchBackend samples("dashboard", WriteCampaigns);
    {
        // No print in view: nothing but the menu works while it is measured.
        DriveProcess app(KORVEL_DRIVE,
                         samples.DriveArguments(
                             {"--camera", (samples.Served() / "files" / "media" / "welcome.png").string()}));
        if (!app.Started()) {
            Fail("korvel-drive did not start");
        }
        PassOnboarding(app);
        if (!app.Do("click Dashboard").value("ok", false)) {
            Fail("no dashboard button: " + app.LogTail());
        }
        app.Do("step 10");
        app.Do("stats");
        Scroll(app);
        Print("scrolling while the covers arrive", app.Do("stats"));
        app.Do("settle");
        app.Do("step 30");
        app.Do("stats");
        Scroll(app);
        Print("scrolling with every cover in", app.Do("stats"));
        if (const char* shot = std::getenv("KORVEL_BENCH_SHOT")) {
            app.Do(std::string("shot ") + shot);
        }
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
        fmt::print(stderr, "bench_dashboard: {}\n", error.what());
        return 1;
    }
}
