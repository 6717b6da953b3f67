#include "ServicesFixture.h"

#include "platform/Files.h"
#include "services/storage/LocalStorage.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Korvel::testing {
namespace {
namespace fs = std::filesystem;

MissionData Mission(std::string id, bool deletable) {
    MissionData mission;
    mission.ID = std::move(id);
    mission.Name = "Löydä kaikki 🐄";
    mission.EventsNeededForReward = 2;
    mission.Deletable = deletable;
    mission.Events = {{"e1", "First", "", "", true}, {"e2", "Second", "", "", false}};
    mission.TriggerType = KorvelTriggerType::CloudMark;
    return mission;
}

std::string Read(const fs::path& path) {
    return *korvel::Files::ReadText(path);
}

TEST_F(ServicesTest, ScramblerIsItsOwnInverseAndKeepsSurrogates) {
    const std::u16string text = u"{\"Name\":\"Ä🐄\"}";
    const std::string key = Config::Current().RecordScrambleKey;
    const std::u16string scrambled = LocalStorage::SimpleXor(text, key);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(LocalStorage::SimpleXor(scrambled, key), text);
    EXPECT_TRUE(LocalStorage::SimpleXor(u"", key).empty());
    const std::string utf8 = "{\"ID\":\"m\",\"Name\":\"Ä🐄\"}";
    EXPECT_EQ(LocalStorage::ScrambleRecordText(LocalStorage::ScrambleRecordText(utf8)), utf8)
        << "surrogate pairs survive the UTF-8 step";
}

TEST_F(ServicesTest, TheScramblingKeyIsASettingAndABadOneGivesWay) {
    const std::string json = "{\"ID\":\"m\"}";
    const std::string withDefault = LocalStorage::ScrambleRecordText(json);
    Configure([](Config& config) { config.RecordScrambleKey = "AnotherKey-16chr"; });
    EXPECT_NE(LocalStorage::ScrambleRecordText(json), withDefault);
    Configure([](Config& config) { config.RecordScrambleKey = "too short"; });
    LogCapture log;
    EXPECT_EQ(LocalStorage::ScrambleRecordText(json), withDefault);
    EXPECT_TRUE(log.Contains("RecordScrambleKey"));
}

TEST_F(ServicesTest, MissionsAreStoredScrambledAndReadBack) {
    LocalStorage::SaveMissionProgress(Mission("m1", true));
    const fs::path file = data / "Missions/m1.mission";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Read(file).find("\"ID\""), std::string::npos) << "not plain JSON on disk";
    EXPECT_EQ(
        LocalStorage::ScrambleRecordText(Read(file)),
        "{\"ID\":\"m1\",\"Name\":\"Löydä kaikki 🐄\",\"Description\":\"\",\"ImageUrl\":\"\","
        "\"EventsNeededForReward\":2,\"RewardInstructions\":\"\",\"RewardUrl\":\"\",\"Claimed\":false,"
        "\"Deleted\":false,\"Deletable\":true,\"Events\":[{\"ID\":\"e1\",\"Name\":\"First\",\"Description\":"
        "\"\",\"ImageUrl\":\"\",\"Completed\":true},{\"ID\":\"e2\",\"Name\":\"Second\",\"Description\":\"\","
        "\"ImageUrl\":\"\",\"Completed\":false}],\"ContentButton\":\"\",\"TriggerId\":\"\",\"TriggerType\":"
        "2}");

    // Another extension case loads; an empty file, a damaged one and other extensions are skipped.
    fs::copy_file(file, data / "Missions/UPPER.MISSION");
    std::ofstream(data / "Missions/empty.mission") << "";
    std::ofstream(data / "Missions/damaged.mission") << LocalStorage::ScrambleRecordText("{\"ID\":");
    std::ofstream(data / "Missions/wrongtype.mission")
        << LocalStorage::ScrambleRecordText("{\"Claimed\":\"yes\"}");
    std::ofstream(data / "Missions/notes.txt") << "x";
    LogCapture log;
    const auto missions = LocalStorage::LoadMissions();
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_EQ(missions[0].Name, "Löydä kaikki 🐄");
    EXPECT_EQ(missions[0].Events.size(), 2u);
    EXPECT_EQ(missions[0].TriggerType, KorvelTriggerType::CloudMark);
    EXPECT_TRUE(log.Contains("damaged.mission"));
    EXPECT_TRUE(log.Contains("wrongtype.mission"));
}

TEST_F(ServicesTest, DeletingAMissionDependsOnDeletable) {
    MissionData keep = Mission("keep", false);
    MissionData drop = Mission("drop", true);
    LocalStorage::SaveMissionProgress(keep);
    LocalStorage::SaveMissionProgress(drop);
    LocalStorage::DeleteMission(keep);
    LocalStorage::DeleteMission(drop);
    const auto missions = LocalStorage::LoadMissions();
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0].ID, "keep");
    EXPECT_TRUE(missions[0].Deleted);
}

TEST_F(ServicesTest, CompetitionsRoundTripAndDeleteCreatesTheFolder) {
    LocalStorage::DeleteCompetition("none");
    EXPECT_TRUE(fs::is_directory(data / "Competitions"));
    CompetitionResponse won{true,    "win",       "0f8fad5b-d9cb-469f-a165-70867728950e",
                            "Prize", "A cup",     "CODE-1",
                            2,       "Show this", "https://x/claim"};
    LocalStorage::SaveCompetition(won);
    const auto loaded = LocalStorage::LoadCompetitions();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Code, "CODE-1");
    EXPECT_EQ(loaded[0].WinTier, 2);
    LocalStorage::DeleteCompetition(won.UniquePriceId);
    EXPECT_TRUE(LocalStorage::LoadCompetitions().empty());
}

TEST_F(ServicesTest, OutsideNamesNeverBecomePaths) {
    LogCapture log;
    LocalStorage::SaveMissionProgress(Mission("", true));
    LocalStorage::SaveMissionProgress(Mission("../escape", true));
    CompetitionResponse sneaky;
    sneaky.UniquePriceId = "a/b";
    LocalStorage::SaveCompetition(sneaky);
    LocalStorage::DeleteCompetition("..");
    FloatBrushDrawing drawing;
    drawing.Name = "../../x";
    LocalStorage::SaveFloatBrushDrawing(drawing);
    LocalStorage::DeleteFloatBrushDrawing(data / "Missions");
    EXPECT_TRUE(LocalStorage::LoadMissions().empty());
    EXPECT_FALSE(fs::exists(data / "escape.mission"));
    EXPECT_FALSE(fs::exists(data.parent_path() / "x.fbd"));
    EXPECT_GE(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& line) { return line.text.starts_with("Refused"); }),
              5);
}

FloatBrushDrawing Drawing(std::string name, int strokes) {
    FloatBrushDrawing drawing;
    drawing.Name = std::move(name);
    auto shared = std::make_shared<FloatBrushSection>();
    shared->Point = SerializableVec3({0.25f, -1.5f, 2.f});
    glm::mat4 matrix(1.f);
    matrix[3][0] = 7.5f; // x translation: row 0, column 3
    shared->Matrix = SerializableMatrix(matrix);
    for (int i = 0; i < strokes; ++i) {
        drawing.Strokes.push_back(std::make_shared<FloatBrushStroke>(
            glm::vec4(1, 0.5f, 0.25f, 0.3f), 0.75f, i % 6, 0.1f, 0.9f, glm::vec3(i, 2, 3),
            glm::vec3(0, 90, 0),
            std::vector<std::shared_ptr<FloatBrushSection>>{shared, std::make_shared<FloatBrushSection>()}));
    }
    return drawing;
}

TEST_F(ServicesTest, DrawingsRoundTripWithSharingAndListOnlyFbd) {
    LocalStorage::SaveFloatBrushDrawing(Drawing("empty", 0));
    LocalStorage::SaveFloatBrushDrawing(Drawing("Äänet", 2));
    std::ofstream(data / "FloatBrushSaves/UPPER.FBD") << "x";
    const auto paths = LocalStorage::GetSavedFloatBrushPaths();
    ASSERT_EQ(paths.size(), 2u);

    const auto empty = LocalStorage::LoadFloatBrushDrawing(data / "FloatBrushSaves/empty.fbd");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Strokes.empty());

    const auto loaded = LocalStorage::LoadFloatBrushDrawing(data / "FloatBrushSaves/Äänet.fbd");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name, "Äänet");
    ASSERT_EQ(loaded->Strokes.size(), 2u);
    const FloatBrushStroke& stroke = *loaded->Strokes[1];
    EXPECT_EQ(stroke.BrushType, 1);
    EXPECT_EQ(stroke.LocalPosition.x, 1);
    EXPECT_EQ(stroke.Sections[0], loaded->Strokes[0]->Sections[0]) << "a shared section stays shared";
    EXPECT_EQ(stroke.Sections[0]->Matrix.Matrix[0][3], 7.5f);
    EXPECT_EQ(stroke.Sections[0]->Matrix.ToMatrix4x4()[3][0], 7.5f);

    // The container is Base64 text of the stream; damage in any layer reads as nothing.
    const std::string text = Read(data / "FloatBrushSaves/empty.fbd");
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return std::isalnum(c) || c == '+' || c == '/' || c == '='; }));
    std::ofstream(data / "FloatBrushSaves/bad64.fbd") << "@@@";
    std::ofstream(data / "FloatBrushSaves/badstream.fbd") << "AAAA";
    LogCapture log;
    EXPECT_FALSE(LocalStorage::LoadFloatBrushDrawing(data / "FloatBrushSaves/bad64.fbd"));
    EXPECT_FALSE(LocalStorage::LoadFloatBrushDrawing(data / "FloatBrushSaves/badstream.fbd"));
    EXPECT_FALSE(LocalStorage::LoadFloatBrushDrawing(data / "FloatBrushSaves/missing.fbd"));
    EXPECT_EQ(log.lines.size(), 2u);

    LocalStorage::DeleteFloatBrushDrawing(paths[0]);
    EXPECT_EQ(LocalStorage::GetSavedFloatBrushPaths().size(), 3u); // bad64, badstream and one drawing
}

TEST_F(ServicesTest, FailedWritesKeepEachRecordStore) {
    LocalStorage::SaveMissionProgress(Mission("m", true));
    CompetitionResponse won{true, "win", "c", "Prize", "A cup", "OLD", 0, "", ""};
    LocalStorage::SaveCompetition(won);
    LocalStorage::SaveFloatBrushDrawing(Drawing("d", 1));
    const std::string oldMission = Read(data / "Missions/m.mission");
    const std::string oldCompetition = Read(data / "Competitions/c.competition");
    const std::string oldDrawing = Read(data / "FloatBrushSaves/d.fbd");
    {
        FileSizeLimit limit(4096);
        MissionData big = Mission("m", true);
        big.Description = std::string(100'000, 'x');
        LocalStorage::SaveMissionProgress(big);
        won.RewardInfo = std::string(100'000, 'y');
        LocalStorage::SaveCompetition(won);
        LocalStorage::SaveFloatBrushDrawing(Drawing("d", 200));
    }
    EXPECT_EQ(Read(data / "Missions/m.mission"), oldMission);
    EXPECT_EQ(Read(data / "Competitions/c.competition"), oldCompetition);
    EXPECT_EQ(Read(data / "FloatBrushSaves/d.fbd"), oldDrawing);
    EXPECT_EQ(popups->shown.size(), 3u);
}

} // namespace
} // namespace Korvel::testing
