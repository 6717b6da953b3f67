/*
 * Tests the preferences store through its static interface, with a StaticScope standing for one
 * run of the app. Values are set, saved to a JSON file in a scratch folder and read back after
 * Restart has replaced the scope. Further tests cover the dirty flag, a save that fails, and files
 * that cannot be parsed. Some tests never call Open, because the store also works in memory until
 * it has to save.
 */
#include "platform/Preferences.h"

#include "ScratchFolder.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "platform/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace korvel {
namespace {

using ::testing::HasSubstr;
using testing::ScratchFolder;

// The order of the members matters. file is built from scratch, so scratch comes first;
// destruction runs the other way, so the engine is gone before the folder is deleted.
class PreferencesTest : public ::testing::Test {
protected:
    ScratchFolder scratch;
    // The scratch folder starts out empty, so "prefs" does not exist yet and the first Save has to
    // create it.
    std::filesystem::path file = scratch / "prefs/preferences.json";
    std::optional<StaticScope> engine{std::in_place};

    // What a restart of the app sees: a new engine that opens the same file.
    void Restart() {
        // The old scope ends before the new one begins, so a value found afterwards must come from
        // the file. A failed ASSERT here returns from Restart, not from the test that called it.
        engine.reset();
        engine.emplace();
        ASSERT_TRUE(Preferences::Open(file));
    }
};

TEST_F(PreferencesTest, ValuesSurviveARestartExactly) {
    ASSERT_TRUE(Preferences::Open(file)) << "a missing file is an empty store";
    // These are floats that text tends to lose: 0.1f and 1/3 need enough digits, zero needs its
    // sign, and JSON has no number for infinity or NaN.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        Preferences::SetFloat("float" + std::to_string(i), floats[i]);
    }
    Preferences::SetInt("min", std::numeric_limits<int>::min());
    Preferences::SetInt("max", std::numeric_limits<int>::max());
    Preferences::SetString("text", "p\xc3\xa4iv\xc3\xa4 \"quoted\"\n");
    Preferences::SetString("", "empty key");
    ASSERT_TRUE(Preferences::Save());

    Restart();
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Bits are compared because NaN is not equal to itself, while -0.0f and 0.0f are equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Preferences::GetFloat("float" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    EXPECT_EQ(Preferences::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Preferences::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Preferences::GetString("text"), "p\xc3\xa4iv\xc3\xa4 \"quoted\"\n");
    EXPECT_EQ(Preferences::GetString(""), "empty key");
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAndDefaultsFillTheRest) {
    Preferences::SetInt("volume", 3);
    EXPECT_EQ(Preferences::GetFloat("volume", 0.5f), 0.5f) << "another type gives the default";
    EXPECT_EQ(Preferences::GetString("volume", "none"), "none");
    Preferences::SetString("volume", "loud");
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1) << "setting another type replaced it";
    EXPECT_EQ(Preferences::GetString("volume"), "loud");
    EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
    EXPECT_TRUE(Preferences::HasKey("volume"));
    Preferences::DeleteKey("volume");
    EXPECT_FALSE(Preferences::HasKey("volume"));
}

TEST_F(PreferencesTest, ChangesMarkTheStoreDirtyUntilSaved) {
    ASSERT_TRUE(Preferences::Open(file));
    EXPECT_FALSE(Preferences::IsDirty());
    Preferences::SetInt("a", 1);
    EXPECT_TRUE(Preferences::IsDirty());
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(Preferences::IsDirty());
    // Setting the value it already has and deleting a key that is not there must both leave the
    // flag alone, or they would cause needless saves.
    Preferences::SetInt("a", 1);
    Preferences::DeleteKey("missing");
    EXPECT_FALSE(Preferences::IsDirty()) << "nothing changed";
    Preferences::DeleteAll();
    EXPECT_TRUE(Preferences::IsDirty());
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheChangesPending) {
    // A regular file takes the place of the parent folder, so the folder cannot be created and
    // Save has to fail. Open still succeeds, since there is simply no preferences file to read.
    ASSERT_TRUE(Files::Replace(scratch / "blocker", "a file where the folder should be"));
    file = scratch / "blocker/preferences.json";
    ASSERT_TRUE(Preferences::Open(file));
    Preferences::SetInt("a", 1);
    const Status saved = Preferences::Save();
    EXPECT_THAT(saved.Error(), HasSubstr("blocker"));
    EXPECT_TRUE(Preferences::IsDirty());
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

TEST_F(PreferencesTest, EachEngineStartsClean) {
    Preferences::SetInt("a", 1);
    engine.reset();
    engine.emplace();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::IsDirty());
    // The new engine has no path until Open is called, so the one from an earlier engine must not
    // be used.
    EXPECT_THAT(Preferences::Save().Error(), HasSubstr("no file"));
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndReported) {
    // The rows go from broken JSON to single bad values. 3000000000 is above the largest int,
    // 2147483647, and 1e300 is above the largest float, about 3.4e38; both are valid JSON numbers
    // and must be refused, not clamped.
    const std::pair<std::string, std::string> damaged[] = {
        {"", "not valid JSON"},
        {"{\"int\": {\"a\": 1}", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"int\": 3}", "\"int\" is not an object"},
        {"{\"int\": {\"big\": 3000000000}}", "\"big\" is not a valid int"},
        {"{\"float\": {\"x\": \"fast\"}}", "\"x\" is not a valid float"},
        {"{\"float\": {\"x\": 1e300}}", "\"x\" is not a valid float"},
        {"{\"string\": {\"s\": 5}}", "\"s\" is not a valid string"},
    };
    std::vector<std::string> warnings;
    Log::SetEcho(false);
    Log::Received().Subscribe([&](const LogMessage& message) { warnings.push_back(message.text); });
    std::filesystem::path aside = file;
    // += appends to the file name itself and gives "preferences.json.damaged", where /= would name
    // an entry inside a folder.
    aside += ".damaged";
    for (const auto& [contents, reason] : damaged) {
        // Cleared for each row, so the count of one below means one warning per damaged file.
        warnings.clear();
        ASSERT_TRUE(Files::Replace(file, contents));
        ASSERT_TRUE(Preferences::Open(file)) << contents;
        // The second row contains a = 1 before its text breaks off, so this checks that nothing
        // from a damaged file is kept.
        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_FALSE(std::filesystem::exists(file));
        // Every row uses the same name, so the file moved aside must replace the one from the row
        // before.
        EXPECT_EQ(*Files::ReadText(aside), contents) << "the damaged file is kept as it was";
        ASSERT_EQ(warnings.size(), 1u) << contents;
        EXPECT_THAT(warnings[0], HasSubstr(file.string()));
        EXPECT_THAT(warnings[0], HasSubstr(reason));
    }
    Preferences::SetInt("a", 2);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 2) << "the store works on after the damage";
}

} // namespace
} // namespace korvel
