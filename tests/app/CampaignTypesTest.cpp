/*
 * Checks the app's registered types against things that can drift away from them: the authors'
 * guide, the namespaces of the type families and the sample campaigns. Each test builds its own
 * engine and fills its registry through RegisterAppTypes, so no test relies on another having run.
 * The first two read the registry through TypeList, while the last looks types up by their full
 * names.
 */
#include "app/FirstScene.h"
#include "behaviours/TypeList.h"
#include "engine/scene/Engine.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace Korvel::testing {
namespace {

// Has to match the guide letter for letter, line break included, because it is found by plain text
// search. The reference begins right after it.
constexpr const char* ReferenceMarker =
    "<!-- The type reference below is checked against the app's types. -->\n";

// A file that cannot be opened gives an empty string and no error; for the guide, the marker check
// then fails.
std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CampaignTypes, TheAuthorsGuideListsEveryTypeWithItsArgumentsAsTheAppReadsThem) {
    korvel::Engine engine;
    korvel::RegisterAppTypes(engine.Types());
    const std::string expected = Utils::TypeList(engine.Types()).Reference();
    const std::string guide = Read(KORVEL_TEST_DATA "/../../docs/campaigns.md");
    const std::size_t marker = guide.find(ReferenceMarker);
    // Must end the test here: adding the marker's length to npos would wrap round to a small
    // offset, and the comparison would run on the wrong text.
    ASSERT_NE(marker, std::string::npos) << "docs/campaigns.md lacks the line " << ReferenceMarker;
    const std::string listed = guide.substr(marker + std::string(ReferenceMarker).size());
    // Compares everything from the marker to the end of the guide, so the reference has to come
    // last there; even one extra blank line after it fails the test.
    if (listed != expected) {
        const std::string written = KORVEL_BUILD_DIR "/campaign-types.md";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the failure message names it.
        std::ofstream(written) << expected;
        FAIL() << "docs/campaigns.md is out of step with the types; their reference is in " << written;
    }
}

TEST(CampaignTypes, EachFamilyHoldsExactlyItsNamespace) {
    korvel::Engine engine;
    korvel::RegisterAppTypes(engine.Types());
    const Utils::TypeList list(engine.Types());
    for (const korvel::TypeEntry* entry : list.GetAvailableBehaviours()) {
        // Compares the whole name, as a test of the prefix alone would also accept trigger
        // behaviours, whose names begin with "Korvel.Behaviours." too.
        EXPECT_EQ(entry->name, "Korvel.Behaviours." + Utils::TypeList::ClassName(*entry));
    }
    for (const korvel::TypeEntry* entry : list.GetAvailableTriggerBehaviours()) {
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the name has this prefix.
        EXPECT_EQ(entry->name.rfind("Korvel.Behaviours.Trigger.", 0), 0u) << entry->name;
    }
    for (const korvel::TypeEntry* entry : list.GetAvailableRestrictions()) {
        EXPECT_EQ(entry->name.rfind("Korvel.Restrictions.", 0), 0u) << entry->name;
    }
    // The launchers and rules campaigns use are there, the collision relay (no behaviour) is not.
    const auto has = [](const std::vector<const korvel::TypeEntry*>& entries, const std::string& name) {
        for (const korvel::TypeEntry* entry : entries) {
            if (Utils::TypeList::ClassName(*entry) == name) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(list.GetAvailableBehaviours(), "OnClick"));
    EXPECT_TRUE(has(list.GetAvailableBehaviours(), "MissionEvent"));
    EXPECT_TRUE(has(list.GetAvailableRestrictions(), "RandomPriority"));
    EXPECT_FALSE(has(list.GetAvailableBehaviours(), "CollisionCatcher"));
    // An exact count, so adding or removing a trigger type means changing this number.
    EXPECT_EQ(list.GetAvailableTriggerTypes().size(), 5u);
}

} // namespace
} // namespace Korvel::testing

#include "base/Json.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Korvel::testing {
namespace {

/// Every behaviour and restriction record of the sample campaigns whose type the app knows uses
/// only arguments of that type (a misspelt argument would be dropped without a word).
TEST(CampaignTypes, TheSampleCampaignsUseOnlyArgumentsTheirTypesHave) {
    korvel::Engine engine;
    korvel::RegisterAppTypes(engine.Types());
    int checked = 0;
    const auto check = [&](const korvel::Json& record, const std::string& prefix, const std::string& where) {
        const korvel::TypeEntry* entry = engine.Types().Find(prefix + record.value("Name", ""));
        // Records without an argument array are passed over as well, and do not count as checked.
        if (!entry || !record.contains("Arguments") || !record["Arguments"].is_array()) {
            return;
        }
        ++checked;
        for (const korvel::Json& argument : record["Arguments"]) {
            const std::string name = argument.value("Name", "");
            const korvel::Property* property = entry->properties.Find(name);
            EXPECT_TRUE(property && property->IsArgument())
                << where << ": " << entry->name << " has no argument " << name;
        }
    };
    // Goes down through arrays and objects and stops at plain values. The type is spelled out as
    // std::function because the lambda calls itself, which a variable declared auto could not do
    // in its own initializer.
    const std::function<void(const korvel::Json&, const std::string&)> walk = [&](const korvel::Json& node,
                                                                                  const std::string& where) {
        if (node.is_array()) {
            for (const korvel::Json& element : node) {
                walk(element, where);
            }
            return;
        }
        if (!node.is_object()) {
            return;
        }
        // An object with "Contents" is taken for a trigger, which decides the namespace of its
        // behaviours: a record named X is looked up as Korvel.Behaviours.Trigger.X there and as
        // Korvel.Behaviours.X elsewhere. The key in the data is spelt "Behaviors", the namespace
        // "Behaviours".
        const bool isTrigger = node.contains("Contents");
        for (const auto& [key, value] : node.items()) {
            if (key == "Behaviors" && value.is_array()) {
                for (const korvel::Json& record : value) {
                    check(record, isTrigger ? "Korvel.Behaviours.Trigger." : "Korvel.Behaviours.", where);
                }
            } else if (key == "Restrictions" && value.is_array()) {
                for (const korvel::Json& record : value) {
                    check(record, "Korvel.Restrictions.", where);
                }
            } else {
                // Other values are searched in turn, so lists nested at any depth are found. The
                // records handed to check are not searched further.
                walk(value, where);
            }
        }
    };
    for (const auto& file :
         std::filesystem::directory_iterator(KORVEL_TEST_DATA "/../../samples/backend/campaigns")) {
        std::ifstream stream(file.path());
        std::stringstream text;
        text << stream.rdbuf();
        auto parsed = korvel::ParseJson(text.str(), file.path().string());
        ASSERT_TRUE(parsed) << parsed.Error();
        walk(*parsed, file.path().filename().string());
    }
    // Keeps the test from passing when the walk finds next to nothing, as it would if the samples
    // used other keys.
    EXPECT_GT(checked, 10);
}

} // namespace
} // namespace Korvel::testing
