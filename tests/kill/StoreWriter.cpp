// Saves every store of the data folder over and over, one generation a round, for the test that
// kills it at random moments. It prints "start G" with the generation the preferences hold, then
// goes on from there: each round writes generation G+1 into each store, then prints G+1.
//   korvel-store-writer DATA_FOLDER
#include "base/Clock.h"
#include "base/Log.h"
#include "client/Config.h"
#include "client/converters/ModelJson.h"
#include "engine/scene/Engine.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "services/storage/LocalStorage.h"

#include <cstdio>
#include <string>

using namespace Korvel;
using namespace KorvelLibrary;

namespace {

void SaveRound(int generation) {
    const std::string text = std::to_string(generation);
    korvel::Preferences::SetInt("generation", generation);
    // Long enough that a write takes more than one system call.
    korvel::Preferences::SetString("payload", std::string(20'000, static_cast<char>('a' + generation % 26)));
    (void)korvel::Preferences::Save();

    MissionData mission;
    mission.ID = "kill";
    mission.Name = text;
    for (int i = 0; i <= generation % 5; ++i) {
        mission.Events.push_back({"e" + std::to_string(i), text, "", "", i % 2 == 0});
    }
    LocalStorage::SaveMissionProgress(mission);

    CompetitionResponse competition;
    competition.UniquePriceId = "kill";
    competition.Code = text;
    LocalStorage::SaveCompetition(competition);

    FloatBrushDrawing drawing;
    drawing.Name = "kill";
    for (int i = 0; i <= generation % 20; ++i) {
        auto section = std::make_shared<FloatBrushSection>();
        drawing.Strokes.push_back(std::make_shared<FloatBrushStroke>(
            glm::vec4(1), 0.5f, i % 6, 0.f, 0.5f, glm::vec3(static_cast<float>(generation), 0, 0),
            glm::vec3(0), std::vector<std::shared_ptr<FloatBrushSection>>(50, section)));
    }
    LocalStorage::SaveFloatBrushDrawing(drawing);

    auto presentation = std::make_shared<Models::PresentationInfo>();
    presentation->Name = text;
    presentation->Description = std::string(5'000, 'x');
    LocalStorage::AddIDTocampaignIDList(presentation, "kill");

    auto campaign = Converters::ReadCampaign(R"({"Id": "c-kill", "Name": ")" + text + "\"}", "writer");
    auto trigger = Converters::ReadTrigger(
        R"({"behavior": "cloudimage", "Id": "t-kill", "Identifier": "kill", "Name": ")" + text + "\"}",
        "writer");
    if (campaign && trigger) {
        LocalStorage::SaveTriggerDataToFile(*campaign, *trigger);
    }

    LocalStorage::AddToCampaignHistory("c" + text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvel-store-writer DATA_FOLDER\n");
        return 2;
    }
    korvel::Log::SetEcho(false);
    korvel::Engine engine;
    const std::filesystem::path data = argv[1];
    korvel::Application::State().persistentDataPath = data;
    if (auto opened = korvel::Preferences::Open(data / "prefs.json"); !opened) {
        std::fprintf(stderr, "%s\n", opened.Error().c_str());
        return 1;
    }
    int generation = korvel::Preferences::GetInt("generation");
    std::printf("start %d\n", generation);
    std::fflush(stdout);
    for (;;) {
        SaveRound(++generation);
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
}
