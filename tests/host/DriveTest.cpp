/*
 * Runs the built programs as child processes and judges them by what a caller sees: JSON lines on
 * standard output, messages on standard error and the exit code. Drive does a whole run in its
 * constructor, so its fields hold finished results when a test reads them. Tests of wrong options
 * start Process directly, because there the program must end before it answers anything.
 */
#include "Process.h"

#include "base/Json.h"
#include "base/Text.h"
#include "platform/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

using ::testing::HasSubstr;

/// Runs korvel-drive over a fresh data folder with `commands`, one a line.
struct Drive {
    TemporaryFolder folder;
    int exit = -1;
    std::vector<Json> answers;
    std::string errors;

    // Starts the program with all commands as its input, waits for it to end, and then collects
    // the output, so no answer can still be on its way. Extra options go after the data folder.
    explicit Drive(const std::string& commands, std::vector<std::string> extra = {}) {
        std::vector<std::string> argv{KORVEL_BUILD_DIR "/korvel-drive", "--data-dir",
                                      (folder / "data").string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        Process drive(argv, commands, folder.path);
        exit = drive.Wait(60);
        errors = drive.Errors();
        for (const std::string& line : Text::Split(drive.Output(), '\n', true)) {
            auto parsed = ParseJson(line, "korvel-drive");
            // A line that is no JSON is kept as a string in its place, so later answers still line
            // up with their commands.
            answers.push_back(parsed ? *parsed : Json("not JSON: " + line));
        }
    }
};

TEST(DriveTest, AnswersEachCommandWithOneLineOfJson) {
    Drive drive("step 3\n"
                "\n"
                "dump\n"
                "tap 10 20\n"
                "touch 100 100 200 200\n"
                "release\n"
                "back\n"
                "link korvel://presentation/abc\n"
                "pause\n"
                "resume\n"
                "type hello\n"
                "settle\n"
                "stats\n"
                "stats\n");
    ASSERT_EQ(drive.exit, 0) << drive.errors;
    // Fourteen lines go in and the blank one gets no answer. The indexes below therefore skip it:
    // 0 is step, 1 is dump, 2 is tap, 5 is back, 10 is settle, and 11 and 12 are the two stats.
    ASSERT_EQ(drive.answers.size(), 13u) << "an empty line is no command";
    for (const Json& answer : drive.answers) {
        EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    }
    EXPECT_EQ(drive.answers[0]["frame"], 3);
    // Each object of the scene, with where it is and what it shows.
    const Json& objects = drive.answers[1]["objects"];
    ASSERT_TRUE(objects.is_array());
    ASSERT_FALSE(objects.empty());
    // Points into the answers, which don't change after the constructor. The root is found by
    // name, so its place in the list doesn't matter.
    const Json* found = nullptr;
    for (const Json& object : objects) {
        if (object["name"] == "Korvel") {
            found = &object;
        }
    }
    ASSERT_TRUE(found) << objects.dump();
    const Json& root = *found;
    for (const char* key : {"name", "path", "active", "components", "position", "scale", "screen"}) {
        EXPECT_TRUE(root.contains(key)) << key;
    }
    EXPECT_EQ(root["components"][0], "TheKorvel") << "the app's root";

    // Three frames from step and two from the tap make 5.
    EXPECT_EQ(drive.answers[2]["frame"], 5) << "a tap is down for a frame and up the next";
    EXPECT_EQ(drive.answers[2]["at"], Json::array({10.0, 20.0}));
    // Touch and release bring the count from 5 to 7, and back adds two more.
    EXPECT_EQ(drive.answers[5]["frame"], 9) << "back presses and releases";
    const Json& stats = drive.answers[11];
    // The app's own start-up transfers (datasets, lookups) keep settle stepping for a while.
    EXPECT_EQ(stats["frames"], 13 + drive.answers[10]["frames"].get<int>());
    for (const char* key : {"main_ms", "draw_ms"}) {
        for (const char* part : {"p50", "p99", "max"}) {
            EXPECT_TRUE(stats[key][part].is_number()) << key << "." << part;
        }
    }
    // No frame runs between the two stats commands, so the second one has nothing to count.
    EXPECT_EQ(drive.answers[12]["frames"], 0) << "counted since the last stats";
    // With the logs on the other stream, standard output holds nothing but answers and can be
    // parsed line by line.
    EXPECT_THAT(drive.errors, HasSubstr("Application paused")) << "logs go to stderr";
}

TEST(DriveTest, BadCommandsAnswerWithTheReason) {
    // Nine commands that must fail, followed by one that must work, which shows that the session
    // carries on after mistakes. "tap 600 10" has a valid form, but 600 lies beyond the width of
    // 540.
    Drive drive("jump\n"
                "step many\n"
                "tap 10\n"
                "tap 600 10\n"
                "touch 1 2 3\n"
                "click Nothing There\n"
                "camera /dev/video99\n"
                "look nowhere\n"
                "dump please\n"
                "step 1\n");
    ASSERT_EQ(drive.exit, 0) << drive.errors;
    ASSERT_EQ(drive.answers.size(), 10u);
    // In the order of the commands above, since the loop pairs them by index. The tenth command
    // has no entry because it succeeds.
    const char* reasons[] = {"unknown command \"jump\"",
                             "number of frames",
                             "tap wants X Y",
                             "outside the 540x960 screen",
                             "touch wants X Y or X Y X Y",
                             "nothing on the screen shows or is named \"Nothing There\"",
                             "/dev/video99: no camera there",
                             "the room has no such target (known: floor, poster, marker",
                             "dump: no object at \"please\""};
    for (std::size_t i = 0; i < std::size(reasons); ++i) {
        EXPECT_EQ(drive.answers[i]["ok"], false) << i;
        EXPECT_THAT(drive.answers[i].value("error", ""), HasSubstr(reasons[i])) << i;
    }
    // Had a failed command run a frame, the single step would end at a higher number.
    EXPECT_EQ(drive.answers[9]["frame"], 1) << "mistakes run no frames";
}

TEST(DriveTest, WrongOptionsEndWithOneLine) {
    TemporaryFolder folder;
    // The file is valid JSON with a value that isn't allowed, so it gets past the JSON parser and
    // fails on the profile's own rules. The text file next to it serves as neither picture nor
    // configuration.
    std::ofstream(folder / "phone.json") << R"({"permissions": "sometimes"})";
    std::ofstream(folder / "notes.txt") << "just text";
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--device", (folder / "phone.json").string()}, "\"permissions\" must be"},
        {{"--device", (folder / "none.json").string()}, "none.json"},
        {{"--camera", "/dev/video99"}, "no such webcam device"},
        {{"--camera", "/dev/null"}, "not a camera that streams pictures"},
        {{"--camera", (folder / "notes.txt").string()}, "neither a picture"},
        {{"--config", (folder / "notes.txt").string()}, "notes.txt"},
        {{"https://example.com"}, "no deep link"},
    };
    for (const auto& [options, reason] : cases) {
        std::vector<std::string> argv{KORVEL_BUILD_DIR "/korvel-drive", "--data-dir",
                                      (folder / "data").string()};
        argv.insert(argv.end(), options.begin(), options.end());
        Process drive(argv, "", folder.path);
        // Wrong options end the program with 2, unlike wrong commands, after which it still ends
        // with 0.
        EXPECT_EQ(drive.Wait(), 2) << reason;
        const std::string errors = drive.Errors();
        EXPECT_THAT(errors, HasSubstr(reason));
        // Exactly one line break means that the reason stands alone, with no log lines or usage
        // text around it.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_TRUE(drive.Output().empty());
    }
    // Help is asked for and so no error: it goes to standard output, and the exit code is 0.
    Process help({KORVEL_BUILD_DIR "/korvel", "--help"}, "", folder.path);
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_THAT(help.Output(), HasSubstr("--data-dir"));
    EXPECT_THAT(help.Output(), HasSubstr("the back key"));
}

} // namespace
} // namespace korvel::testing
