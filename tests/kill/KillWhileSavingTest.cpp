#include "host/Process.h"

#include "base/Log.h"
#include "client/models/Campaign.h"
#include "engine/scene/Engine.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "services/storage/LocalStorage.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>

namespace Korvel::testing {
namespace {

using korvel::testing::Process;
using korvel::testing::WaitFor;
namespace fs = std::filesystem;

/// What the writer printed: the last round it finished, if any, and the round it was in.
struct WriterProgress {
    std::optional<int> finished;
    int inFlight = -1;
};
WriterProgress Progress(const std::string& output) {
    std::istringstream lines(output);
    WriterProgress progress;
    for (std::string line; std::getline(lines, line);) {
        if (lines.eof()) {
            break; // cut off by the kill
        }
        const bool start = line.starts_with("start ");
        const int generation = std::stoi(start ? line.substr(6) : line);
        if (!start) {
            progress.finished = generation;
        }
        progress.inFlight = generation + 1;
    }
    return progress;
}

/// The generation each store holds now, 0 for a store not written yet; -1 for one that does not
/// read back whole.
std::map<std::string, int> ReadStores(const fs::path& data) {
    std::map<std::string, int> found;
    auto number = [](const std::string& text) {
        try {
            return std::stoi(text);
        } catch (...) {
            return -1;
        }
    };
    if (!korvel::Preferences::Open(data / "prefs.json") || fs::exists(data / "prefs.json.damaged")) {
        found["preferences"] = -1;
    } else {
        const int generation = korvel::Preferences::GetInt("generation");
        const bool whole =
            generation == 0 || korvel::Preferences::GetString("payload") ==
                                   std::string(20'000, static_cast<char>('a' + generation % 26));
        found["preferences"] = whole ? generation : -1;
    }
    found["mission"] = 0;
    for (const auto& mission : LocalStorage::LoadMissions()) {
        const int generation = number(mission.Name);
        const bool whole = mission.Events.size() == static_cast<std::size_t>(generation % 5 + 1);
        found["mission"] = whole ? generation : -1;
    }
    found["competition"] = 0;
    for (const auto& competition : LocalStorage::LoadCompetitions()) {
        found["competition"] = number(competition.Code);
    }
    const fs::path drawingFile = LocalStorage::DataFolder() / LocalStorage::FloatBrushFolder / "kill.fbd";
    found["drawing"] = 0;
    if (fs::exists(drawingFile)) {
        const auto drawing = LocalStorage::LoadFloatBrushDrawing(drawingFile);
        found["drawing"] = -1;
        if (drawing && !drawing->Strokes.empty()) {
            const int generation = static_cast<int>(drawing->Strokes.front()->LocalPosition.x);
            if (drawing->Strokes.size() == static_cast<std::size_t>(generation % 20 + 1)) {
                found["drawing"] = generation;
            }
        }
    }
    found["saved campaign"] = 0;
    for (const auto& presentation : LocalStorage::GetSavedPresentationInfos()) {
        found["saved campaign"] = number(*presentation->Name);
    }
    // The trigger and its campaign are two files, each replaced whole; one that is there must read.
    const fs::path offline = LocalStorage::SavedAssetFolder("kill");
    const auto trigger = LocalStorage::LoadTriggerData("kill");
    found["offline trigger"] =
        trigger ? number(*trigger->Name) : (fs::exists(offline / "kill.json") ? -1 : 0);
    const auto campaign = LocalStorage::LoadSavedAssetsCampaign("kill");
    found["offline campaign"] =
        campaign ? number(*campaign->Name) : (fs::exists(offline / "campaign.json") ? -1 : 0);
    // One id a round, rising; a round cut short before its history step leaves a gap.
    const auto history = LocalStorage::GetCampaignHistory();
    found["history"] = history.empty() ? 0 : number(history.back().substr(1));
    for (std::size_t i = 1; i < history.size(); ++i) {
        if (number(history[i].substr(1)) <= number(history[i - 1].substr(1))) {
            found["history"] = -1;
        }
    }
    return found;
}

// Each store is replaced whole: a writer killed at any moment leaves each one as it was before
// the save in flight or as that save made it, and the next start carries on from there.
TEST(KillWhileSavingTest, EveryStoreReadsAsItsOldOrItsNewContentAfterEachOf200Kills) {
    korvel::Log::SetEcho(false);
    korvel::Engine engine;
    const fs::path folder = fs::temp_directory_path() / ("korvel-kill-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path data = folder / "data";
    fs::create_directories(data);
    korvel::Application::State().persistentDataPath = data;
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayMs(0, 40);
    int whole = 0;
    for (int kill = 0; kill < 200; ++kill) {
        Process writer({KORVEL_BUILD_DIR "/korvel-store-writer", data.string()}, "", folder);
        ASSERT_TRUE(WaitFor([&] { return Progress(writer.Output()).inFlight >= 0; }, 60)) << writer.Errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        writer.Signal(SIGKILL);
        writer.Wait(30);
        const WriterProgress progress = Progress(writer.Output());
        whole = std::max(whole, progress.finished.value_or(0));
        // A round killed part-way leaves some stores at the round before it: any generation from
        // the last round saved whole to the round in flight is an old or a new content.
        for (const auto& [store, generation] : ReadStores(data)) {
            ASSERT_TRUE(generation >= whole && generation <= progress.inFlight)
                << store << " holds generation " << generation << " after kill " << kill << ", with " << whole
                << " saved whole and " << progress.inFlight << " in flight";
        }
    }
    EXPECT_GT(whole, 50) << "the writer got on with its rounds between the kills";
    fs::remove_all(folder);
    korvel::Log::SetEcho(true);
}

} // namespace
} // namespace Korvel::testing
