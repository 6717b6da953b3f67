/*
 * Checks text lookup by key and language. Most table tests write small JSON tables into a folder
 * of their own, pick a device language, call Localization::Init() to load, then ask for keys: the
 * device's table is tried first, English second. The last two tests cover the language codes and
 * compare the tables shipped with the app.
 */
#include "ServicesFixture.h"

#include "base/Json.h"
#include "platform/Files.h"
#include "platform/phone/Device.h"
#include "services/localization/LanguageHelper.h"
#include "services/localization/Localization.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>

namespace Korvel::testing {
namespace {
using Utils::Localization;
namespace fs = std::filesystem;

class LocalizationTest : public ServicesTest {
public:
    /// An asset folder of our own with the given tables.
    void Tables(const std::map<std::string, std::string>& files) {
        const fs::path folder = data / "assets" / Localization::LanguagesResourcesFolder;
        fs::create_directories(folder);
        for (const auto& [name, text] : files) {
            std::ofstream(folder / name) << text;
        }
        Services().AssetsFolder = data / "assets";
    }
};

TEST_F(LocalizationTest, DeviceTableFirstThenTheDefault) {
    Tables(
        {{"en.json",
          R"([{"Key":"A.One","Value":"one"},{"Key":"A.Two","Value":"two"},{"Key":"A.One","Value":"later"}])"},
         {"fi.json", R"([{"Key":"A.One","Value":"yksi"},{"Key":"A.Empty","Value":""}])"}});
    korvel::Device::State().language = "Finnish";
    Localization::Init();
    LogCapture log;
    EXPECT_EQ(Localization::GetString("A.One"), "yksi");
    EXPECT_EQ(Localization::GetString("A.Two"), "two") << "falls back to English";
    EXPECT_EQ(Localization::GetString("A.Empty"), "") << "an empty value is still an answer";
    EXPECT_TRUE(log.lines.empty());
    // A missing key and an empty value both return an empty string; the log line below is what
    // tells them apart.
    EXPECT_EQ(Localization::GetString("a.one"), "") << "keys are case-sensitive";
    EXPECT_TRUE(log.Contains("Key not found in defaultLanguage file"));

    // A changed device language takes effect with the next Init().
    korvel::Device::State().language = "English";
    Localization::Init();
    EXPECT_EQ(Localization::GetString("A.One"), "one") << "the first of duplicate keys wins";
}

TEST_F(LocalizationTest, MissingEmptyOrDamagedTablesAreLeftOut) {
    // The number 5 and the entry with a numeric Value are skipped one by one, and A.One before
    // them survives. The German file is empty, the Swedish one is broken JSON and Norwegian has
    // none, so all three languages fall back to English.
    Tables({{"en.json", R"([{"Key":"A.One","Value":"one"}, 5, {"Key":"A.Bad","Value":1}])"},
            {"de.json", ""},
            {"sv.json", "{not json"}});
    for (const char* language : {"German", "Swedish", "Norwegian"}) {
        korvel::Device::State().language = language;
        LogCapture log;
        Localization::Init();
        EXPECT_EQ(Localization::GetString("A.One"), "one") << language;
    }
    // Only en.json is rewritten and then removed. The language is still Norwegian from the loop,
    // so neither a device table nor a default one is left.
    Tables({{"en.json", "[]"}});
    fs::remove(data / "assets" / Localization::LanguagesResourcesFolder / "en.json");
    Localization::Init();
    // Capturing starts after Init(), so only lines from the lookup itself count.
    LogCapture log;
    EXPECT_EQ(Localization::GetString("A.One"), "");
    EXPECT_TRUE(log.lines.empty()) << "no default table: no log line";
}

TEST_F(ServicesTest, LanguageCodes) {
    // Several names may share a code, as both Chinese variants do, and an unknown language is
    // treated as English.
    const std::pair<const char*, const char*> cases[] = {
        {"English", "en"},           {"Finnish", "fi"},       {"ChineseTraditional", "zh"},
        {"ChineseSimplified", "zh"}, {"SerboCroatian", "sh"}, {"Unknown", "en"},
    };
    for (const auto& [name, code] : cases) {
        korvel::Device::State().language = name;
        EXPECT_EQ(Utils::LanguageHelper::Get2LetterISOCodeFromSystemLanguage(), code) << name;
    }
}

TEST_F(ServicesTest, ShippedTablesHoldEveryKeyTheAppAsksFor) {
    // Reads the real assets from the source tree, not the folder that Tables() writes.
    const fs::path folder = fs::path(KORVEL_SOURCE_ASSETS) / Localization::LanguagesResourcesFolder;
    std::map<std::string, std::set<std::string>> keys;
    for (const char* table : {"en.json", "fi.json"}) {
        const auto parsed = korvel::ParseJson(*korvel::Files::ReadText(folder / table), table);
        ASSERT_TRUE(parsed) << parsed.Error();
        for (const auto& item : *parsed) {
            EXPECT_FALSE(item["Value"].get<std::string>().empty()) << table << " " << item["Key"];
            // A set hides duplicate keys and the order of entries; the comparison below is about
            // which keys exist.
            keys[table].insert(item["Key"].get<std::string>());
        }
    }
    // Fails when a key is missing from either table. Because the sets are equal, checking the list
    // below against English covers Finnish too.
    EXPECT_EQ(keys["en.json"], keys["fi.json"]);
    for (const char* key :
         {"Error.IOException", "Error.ContentError", "Error.NetworkError", "Settings.SpaceUsed",
          "Confirmation.DeleteAllSavedAsset", "Hint.GyroscopeMissing", "Permissions.ARCoreInstallBody",
          "Navigation.Discover", "FloatBrush.EnterSaveName", "Missions.ViewMissionsButton"}) {
        EXPECT_TRUE(keys["en.json"].contains(key)) << key;
    }
}

} // namespace
} // namespace Korvel::testing
