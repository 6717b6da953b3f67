// The app's own figures, measured on korvel-drive as its own process against the sample backend on
// loopback, frames paced at 60 a second as a phone's display paces them:
//
// - launch to scanner: from spawning the process to the end of the first frame that shows the
//   scanner's rings, for a returning user (onboarding answered, datasets on disk), and the longest
//   main-thread frame of the second after it;
// - recognition to visible content: from the frame in which the room's print is recognised to the
//   end of the first frame that shows all its content, with nothing of the campaign cached: the
//   sample poster's campaign (five kinds of content; the camera turns to it a second after
//   launch), the same poster with the main road's content alone (its picture and text box, on a
//   backend of its own), and a campaign of 30 items on the `tasks` print;
// - main-thread work a frame (p50, p99, max) over 600 frames with the 30 items shown;
// - the peak resident size of the whole run.
//
//     bench_app [--runs N]     (default 5 runs, each over a fresh copy of a returning user's data)
//
// KORVEL_BENCH_TRACE=1 prints every frame from a recognition to its content being shown (its end,
// main-thread work, drawing, and the dump that looks at it).

#include "BenchBackend.h"
#include "DriveProcess.h"

#include "platform/Files.h"
#include "platform/Image.h"
#include "sample-backend/SampleBackend.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace korvel::bench {
namespace {

namespace fs = std::filesystem;

constexpr auto FrameTime = std::chrono::microseconds(16'667);
constexpr int PictureCount = 15;
constexpr int TextCount = 15;
constexpr int MeasuredFrames = 600;

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error(why);
}

double Milliseconds(BenchClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// --- The campaign of 30 items --------------------------------------------------------------------

/// An 800 x 800 picture of its own colour and rings, with grain, so that each compresses and
/// decodes like a photograph rather than a flat fill.
Image ItemPicture(int index) {
    Image image;
    image.width = image.height = 800;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const double hue = index * 2.0 * M_PI / PictureCount;
    std::uint32_t grain = 12345u + static_cast<std::uint32_t>(index);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.width; ++x) {
            const double ring = 0.5 + 0.5 * std::sin(std::hypot(x - 400, y - 400) / (8.0 + index));
            grain = grain * 1664525u + 1013904223u;
            const double noise = static_cast<double>(grain >> 24) / 255.0 - 0.5;
            for (int c = 0; c < 3; ++c) {
                const double base = 0.5 + 0.5 * std::cos(hue + c * 2.0 * M_PI / 3);
                const double value = 255 * (0.25 + 0.6 * base * ring) + 24 * noise;
                row[x * 4 + c] = static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
            }
            row[x * 4 + 3] = 255;
        }
    }
    return image;
}

Json Placement(double x, double z, double scale) {
    return Json{{"Position", {{"X", x}, {"Y", 0.005}, {"Z", z}}},
                {"Rotation", {{"X", 0}, {"Y", 0}, {"Z", 0}}},
                {"Scale", {{"X", scale}, {"Y", scale}, {"Z", scale}}}};
}

std::string PictureId(int index) {
    return fmt::format("bench-picture-{}", index + 1);
}

std::string ItemText(int index) {
    return fmt::format("Item {} of the list", index + 1);
}

/// Writes the campaign on the `tasks` print (0.2 x 0.28 m; one unit is the print's width): 15
/// pictures and 15 text boxes, alternating in a grid of 5 columns and 6 rows.
void WriteThirtyItemCampaign(const fs::path& served) {
    const fs::path pictures = served / "files" / "bench";
    if (Status made = Files::CreateFolders(pictures); !made) {
        Fail(made.Error());
    }
    Json contents = Json::array();
    int pictureIndex = 0, textIndex = 0;
    for (int cell = 0; cell < PictureCount + TextCount; ++cell) {
        const int column = cell % 5, row = cell / 5;
        const double x = -0.4 + 0.2 * column;
        const double z = 0.58 - 0.233 * row;
        if ((column + row) % 2 == 0 && pictureIndex < PictureCount) {
            const int index = pictureIndex++;
            auto jpeg = ImageCodec::EncodeJpeg(ItemPicture(index), 85);
            if (!jpeg) {
                Fail(jpeg.Error());
            }
            const std::string file = fmt::format("picture-{}.jpg", index + 1);
            if (Status written = Files::Replace(pictures / file, *jpeg); !written) {
                Fail(written.Error());
            }
            contents.push_back({{"type", "SimpleImage"},
                                {"Id", PictureId(index)},
                                {"Name", fmt::format("Picture {}", index + 1)},
                                {"Order", cell + 1},
                                {"ImageUrl", "{files}bench/" + file},
                                {"Transform", Placement(x, z, 0.17)},
                                {"Behaviors", Json::array()},
                                {"Shaders", Json::array()}});
        } else {
            const int index = textIndex++;
            contents.push_back({{"type", "TextBox"},
                                {"Id", fmt::format("bench-text-{}", index + 1)},
                                {"Name", fmt::format("Text {}", index + 1)},
                                {"Order", cell + 1},
                                {"Text", ItemText(index)},
                                {"Width", 160},
                                {"Height", 60},
                                {"FontFace", "OpenSans"},
                                {"FontSize", 20},
                                {"FontColor", {{"Red", 1}, {"Green", 1}, {"Blue", 1}, {"Alpha", 1}}},
                                {"Transform", Placement(x, z, 0.45)},
                                {"Behaviors", Json::array()},
                                {"Shaders", Json::array()}});
        }
    }
    const Json trigger{{"behavior", "cloudimage"}, {"Id", "t-bench-tasks"}, {"Name", "Thirty items"},
                       {"Identifier", "tasks"},    {"ScaleFactor", 1},      {"Order", 1},
                       {"Contents", contents}};
    const Json campaign{{"Id", "c-bench-tasks"},
                        {"Name", "Thirty items"},
                        {"CreatedDate", "2026-03-02T09:00:00Z"},
                        {"UpdatedDate", "2026-03-02T09:00:00Z"},
                        {"PublishStartDate", "2026-03-02T00:00:00Z"},
                        {"PublishEndDate", "2099-01-01T00:00:00Z"},
                        {"Company", {{"Id", "k-1"}, {"Name", "Korvel Samples"}, {"Assigned", true}}},
                        {"Triggers", Json::array({trigger})}};
    if (Status written = Files::Replace(served / "campaigns" / "bench-tasks.json", DumpJson(campaign, 2));
        !written) {
        Fail(written.Error());
    }
}

// --- The main road's poster ----------------------------------------------------------------------

/// Leaves the sample poster with the main road's content, its picture and its caption, as they
/// stand on it; without the caption's hours (the figure is the same at night) and the picture's
/// tap, which opens the video that is not there now.
void KeepPictureAndText(const fs::path& served) {
    const fs::path file = served / "campaigns" / "poster.json";
    auto text = Files::ReadText(file);
    auto campaign = text ? ParseJson(*text, file.string()) : Result<Json>(Failure{text.Error()});
    if (!campaign) {
        Fail(campaign.Error());
    }
    for (Json& trigger : (*campaign)["Triggers"]) {
        if (trigger.value("Identifier", "") != "poster") {
            continue;
        }
        Json kept = Json::array();
        for (Json content : trigger["Contents"]) {
            if (content["Id"] == "poster-image" || content["Id"] == "poster-text") {
                content["Behaviors"] = Json::array();
                content["Restrictions"] = nullptr;
                kept.push_back(std::move(content));
            }
        }
        trigger["Contents"] = std::move(kept);
    }
    if (Status written = Files::Replace(file, DumpJson(*campaign, 2)); !written) {
        Fail(written.Error());
    }
}

// --- Driving the app -----------------------------------------------------------------------------

/// Whether an active object shows `name` with a mesh, or shows the text `text`.
struct Scene {
    Json objects;

    bool ShowsPicture(const std::string& name) const {
        for (const Json& object : objects) {
            if (object.value("active", false) && object.value("name", "") == name) {
                const Json& components = object["components"];
                return std::find(components.begin(), components.end(), "MeshRenderer") != components.end();
            }
        }
        return false;
    }
    bool ShowsText(const std::string& text) const {
        return std::any_of(objects.begin(), objects.end(), [&](const Json& object) {
            return object.value("active", false) && object.value("text", "") == text;
        });
    }
};

/// One korvel-drive over `data`, stepped one frame at a time at 60 frames a second: a frame that
/// takes longer is followed at once by the next.
class PacedApp {
public:
    PacedApp(const fs::path& config, const fs::path& data)
        : process(KORVEL_DRIVE, {"--config", config.string(), "--data-dir", data.string()}) {
        if (!process.Started()) {
            Fail("korvel-drive does not start");
        }
    }

    DriveProcess& Process() { return process; }

    void Do(const std::string& command) {
        const Json answer = process.Do(command);
        if (!answer.value("ok", false)) {
            Fail(fmt::format("\"{}\": {}\n{}", command, answer.value("error", ""), process.LogTail()));
        }
        last = answer;
    }
    const Json& Last() const { return last; }

    /// One frame (`step 1`, or a command that steps one); when it ends, when the answer came.
    BenchClock::time_point Frame(const std::string& command = "step 1") {
        if (due == BenchClock::time_point{}) {
            due = BenchClock::now();
        }
        std::this_thread::sleep_until(due);
        Do(command);
        const BenchClock::time_point ended = process.AnsweredAt();
        due = std::max(due + FrameTime, ended);
        return ended;
    }
    /// The scene's objects, or only those at and under `path`.
    Scene Dump(const std::string& path = "") {
        Do(path.empty() ? "dump" : "dump " + path);
        return Scene{last["objects"]};
    }
    /// Frames until `condition` holds on the scene after one, for at most `limit` frames; the end
    /// of that frame and the number of frames.
    std::pair<BenchClock::time_point, int> FramesUntil(const std::function<bool(const Scene&)>& condition,
                                                       int limit, const std::string& what) {
        for (int frame = 1; frame <= limit; ++frame) {
            const BenchClock::time_point ended = Frame();
            if (condition(Dump())) {
                return {ended, frame};
            }
        }
        Fail(fmt::format("{} not within {} frames\n{}", what, limit, process.LogTail()));
    }

private:
    DriveProcess process;
    Json last;
    BenchClock::time_point due{};
};

bool ShowsScanner(const Scene& scene) {
    return std::any_of(scene.objects.begin(), scene.objects.end(), [](const Json& object) {
        return object.value("active", false) && object.value("name", "") == "Rings";
    });
}

bool ShowsPoster(const Scene& scene) {
    return scene.ShowsPicture("poster-image");
}

bool ShowsPictureAndText(const Scene& scene) {
    return scene.ShowsPicture("poster-image") && scene.ShowsText("Welcome to the poster tour");
}

bool ShowsThirtyItems(const Scene& scene) {
    for (int i = 0; i < PictureCount; ++i) {
        if (!scene.ShowsPicture(PictureId(i))) {
            return false;
        }
    }
    for (int i = 0; i < TextCount; ++i) {
        if (!scene.ShowsText(ItemText(i))) {
            return false;
        }
    }
    return true;
}

// --- One run ---------------------------------------------------------------------------------------

struct RunFigures {
    double launchMs = 0;
    int launchFrames = 0;
    /// The longest main-thread work of a frame in the first second on the scanner.
    double firstSecondMainMaxMs = 0;
    double posterMs = 0;
    int posterFrames = 0;
    double thirtyMs = 0;
    int thirtyFrames = 0;
    double dumpMs = 0;
    Json stats;
    Resident resident;
};

/// A first start over `data`: the onboarding's questions answered yes, the datasets downloaded.
void FirstStart(const fs::path& config, const fs::path& data) {
    PacedApp app(config, data);
    app.Do("look floor");
    for (int frame = 0; frame < 30; ++frame) {
        app.Frame();
    }
    for (int page = 0; page < 5 && app.Process().Do("click OK").value("ok", false); ++page) {
        for (int frame = 0; frame < 20; ++frame) {
            app.Frame();
        }
    }
    app.FramesUntil(ShowsScanner, 600, "the scanner after the onboarding");
    app.Do("settle");
    if (app.Process().Quit() != 0) {
        Fail("the first start did not end cleanly\n" + app.Process().LogTail());
    }
}

/// Whether the content parent that recognising `target` creates under its object exists.
bool HasContentFor(const Scene& scene, const std::string& target) {
    const std::string path = target + "/ContentParent";
    return std::any_of(scene.objects.begin(), scene.objects.end(),
                       [&](const Json& object) { return object.value("path", "") == path; });
}

/// From the recognition of `target` to the end of the first frame that shows all of `shows`. The
/// frame that recognises it is the first after which a content parent hangs under its object;
/// in that frame the camera's picture and its recognition come first, so the recognition ended
/// that frame's main-thread work and drawing before the frame's end.
std::pair<double, int> RecognitionToContent(PacedApp& app, const std::string& target,
                                            const std::function<bool(const Scene&)>& shows) {
    app.Do("stats");
    std::optional<BenchClock::time_point> recognised;
    std::string command = "look " + target;
    for (int frame = 0; frame < 600; ++frame, command = "step 1") {
        const BenchClock::time_point ended = app.Frame(command);
        const BenchClock::time_point dumpStart = BenchClock::now();
        // Only the target's part of the scene: a whole dump would hold each frame up by some
        // milliseconds, which a phone's frames do not wait for.
        const Scene scene = app.Dump(target);
        const double dumpMs = Milliseconds(BenchClock::now() - dumpStart);
        if (!recognised && HasContentFor(scene, target)) {
            app.Do("stats");
            const Json& stats = app.Last();
            const double handedOverMs =
                stats["main_ms"]["max"].get<double>() + stats["draw_ms"]["max"].get<double>();
            recognised = ended - std::chrono::microseconds(static_cast<long>(handedOverMs * 1000));
            frame = 0;
        }
        if (recognised && std::getenv("KORVEL_BENCH_TRACE") != nullptr) {
            app.Do("stats");
            const Json& stats = app.Last();
            fmt::print(
                stderr,
                "  frame {:2}: ended at {:6.1f} ms, main {:5.1f} ms, draw {:5.1f} ms, dump {:5.1f} ms\n",
                frame + 1, Milliseconds(ended - *recognised), stats["main_ms"]["max"].get<double>(),
                stats["draw_ms"]["max"].get<double>(), dumpMs);
        }
        if (recognised && shows(scene)) {
            return {Milliseconds(ended - *recognised), frame + 1};
        }
    }
    Fail(fmt::format("the content of {} was not shown within 600 frames\n{}", target,
                     app.Process().LogTail()));
}

RunFigures Run(const fs::path& config, const fs::path& data) {
    RunFigures figures;
    PacedApp app(config, data);
    const auto [shown, frames] = app.FramesUntil(ShowsScanner, 600, "the scanner");
    figures.launchMs = Milliseconds(shown - app.Process().SpawnedAt());
    figures.launchFrames = frames;
    // The first second on the scanner, before the camera turns to a print.
    app.Do("stats");
    for (int frame = 0; frame < 60; ++frame) {
        app.Frame();
    }
    app.Do("stats");
    figures.firstSecondMainMaxMs = app.Last()["main_ms"]["max"].get<double>();

    std::tie(figures.posterMs, figures.posterFrames) = RecognitionToContent(app, "poster", ShowsPoster);
    app.Do("look floor");
    for (int frame = 0; frame < 60; ++frame) {
        app.Frame();
    }
    std::tie(figures.thirtyMs, figures.thirtyFrames) = RecognitionToContent(app, "tasks", ShowsThirtyItems);

    app.Do("settle");
    for (int frame = 0; frame < 60; ++frame) {
        app.Frame();
    }
    app.Do("stats");
    for (int frame = 0; frame < MeasuredFrames; ++frame) {
        app.Frame();
    }
    app.Do("stats");
    figures.stats = app.Last();
    const auto dumped = BenchClock::now();
    if (!ShowsThirtyItems(app.Dump())) {
        Fail("the 30 items were no longer all shown after the measured frames");
    }
    figures.dumpMs = Milliseconds(BenchClock::now() - dumped);
    figures.resident = ResidentOf(app.Process().Pid());
    if (app.Process().Quit() != 0) {
        Fail("the app did not end cleanly\n" + app.Process().LogTail());
    }
    return figures;
}

/// Recognition to the poster's picture and caption, on a poster that carries only them.
std::pair<double, int> MainRoadRun(const fs::path& config, const fs::path& data) {
    PacedApp app(config, data);
    app.FramesUntil(ShowsScanner, 600, "the scanner");
    for (int frame = 0; frame < 60; ++frame) {
        app.Frame();
    }
    const auto figure = RecognitionToContent(app, "poster", ShowsPictureAndText);
    if (app.Process().Quit() != 0) {
        Fail("the app did not end cleanly\n" + app.Process().LogTail());
    }
    return figure;
}

// --- The table -------------------------------------------------------------------------------------

struct Spread {
    double median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five;
    file >> one >> five;
    return fmt::format("{} (1 min), {} (5 min) on {} processors", one, five, sysconf(_SC_NPROCESSORS_ONLN));
}

int Main(int runs) {
    BenchBackend samples("app", WriteThirtyItemCampaign);
    const fs::path folder = samples.Folder();
    const fs::path& config = samples.Config();

    fmt::print(stderr, "Load before: {}\n", LoadAverage());
    const fs::path returning = folder / "returning";
    FirstStart(config, returning);

    std::vector<RunFigures> all;
    for (int run = 0; run < runs; ++run) {
        const fs::path data = folder / fmt::format("run-{}", run);
        fs::copy(returning, data, fs::copy_options::recursive);
        all.push_back(Run(config, data));
        const RunFigures& f = all.back();
        fmt::print(stderr,
                   "run {}: launch {:.0f} ms ({} frames; longest frame of the next second {:.0f} ms), poster "
                   "{:.0f} ms ({} frames), 30 items {:.0f} ms "
                   "({} frames), main_ms {}, draw_ms {}, resident {} MB (peak {} MB)\n",
                   run + 1, f.launchMs, f.launchFrames, f.firstSecondMainMaxMs, f.posterMs, f.posterFrames,
                   f.thirtyMs, f.thirtyFrames, f.stats["main_ms"].dump(), f.stats["draw_ms"].dump(),
                   f.resident.nowKb / 1024, f.resident.peakKb / 1024);
        fs::remove_all(data);
    }
    // The main road's content alone: the poster with its picture and caption.
    std::vector<std::pair<double, int>> mainRoad;
    {
        BenchBackend pictureAndText("app-main-road", KeepPictureAndText);
        const fs::path mainRoadReturning = pictureAndText.Folder() / "returning";
        FirstStart(pictureAndText.Config(), mainRoadReturning);
        for (int run = 0; run < runs; ++run) {
            const fs::path data = pictureAndText.Folder() / fmt::format("run-{}", run);
            fs::copy(mainRoadReturning, data, fs::copy_options::recursive);
            mainRoad.push_back(MainRoadRun(pictureAndText.Config(), data));
            fmt::print(stderr, "main road {}: the picture and text box {:.0f} ms ({} frames)\n", run + 1,
                       mainRoad.back().first, mainRoad.back().second);
            fs::remove_all(data);
        }
    }
    fmt::print(stderr, "Load after: {}\n", LoadAverage());

    auto spread = [&](const std::function<double(const RunFigures&)>& figure) {
        std::vector<double> values;
        for (const RunFigures& f : all) {
            values.push_back(figure(f));
        }
        return SpreadOf(values);
    };
    const Spread launch = spread([](const RunFigures& f) { return f.launchMs; });
    const Spread poster = spread([](const RunFigures& f) { return f.posterMs; });
    const Spread thirty = spread([](const RunFigures& f) { return f.thirtyMs; });
    const Spread mainP50 =
        spread([](const RunFigures& f) { return f.stats["main_ms"]["p50"].get<double>(); });
    const Spread mainP99 =
        spread([](const RunFigures& f) { return f.stats["main_ms"]["p99"].get<double>(); });
    const Spread mainMax =
        spread([](const RunFigures& f) { return f.stats["main_ms"]["max"].get<double>(); });
    const Spread drawP50 =
        spread([](const RunFigures& f) { return f.stats["draw_ms"]["p50"].get<double>(); });
    const Spread peak = spread([](const RunFigures& f) { return f.resident.peakKb / 1024.0; });
    const Spread dump = spread([](const RunFigures& f) { return f.dumpMs; });

    fmt::print("{} runs; median (worst)\n\n", runs);
    fmt::print("| | target | measured |\n|---|---|---|\n");
    fmt::print("| launch to scanner | < 1000 ms | {:.0f} ms ({:.0f}) |\n", launch.median, launch.max);
    const Spread firstSecond = spread([](const RunFigures& f) { return f.firstSecondMainMaxMs; });
    fmt::print("| - then the longest main-thread frame of the first second | | {:.0f} ms ({:.0f}) |\n",
               firstSecond.median, firstSecond.max);
    std::vector<double> mainRoadMs;
    for (const auto& [ms, frames] : mainRoad) {
        mainRoadMs.push_back(ms);
    }
    const Spread pictureAndText = SpreadOf(mainRoadMs);
    fmt::print(
        "| recognition to visible content: the poster's picture and text box | < 150 ms | {:.0f} ms ({:.0f}) "
        "|\n",
        pictureAndText.median, pictureAndText.max);
    fmt::print(
        "| - the sample poster: picture, video, text box, sound, scene package | | {:.0f} ms ({:.0f}) |\n",
        poster.median, poster.max);
    fmt::print("| recognition to visible content: 30 items | | {:.0f} ms ({:.0f}) |\n", thirty.median,
               thirty.max);
    fmt::print("| main thread a frame, 30 items shown: p99 | < 2 ms | {:.2f} ms ({:.2f}) |\n", mainP99.median,
               mainP99.max);
    fmt::print("| - p50; max | | {:.2f}; {:.2f} ms |\n", mainP50.median, mainMax.median);
    fmt::print("| drawing a frame (p50) | | {:.2f} ms |\n", drawP50.median);
    fmt::print("| peak resident | < 300 MB | {:.0f} MB ({:.0f}) |\n", peak.median, peak.max);
    fmt::print("\nA dump (to see what is shown) took {:.1f} ms with the 30 items shown.\n", dump.median);
    return 0;
}

} // namespace
} // namespace korvel::bench

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            fmt::print(stderr, "usage: bench_app [--runs N]\n");
            return 2;
        }
    }
    try {
        return korvel::bench::Main(runs);
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench_app: {}\n", error.what());
        return 1;
    }
}
