#include "app/FirstScene.h"
#include "behaviours/TypeList.h"
#include "engine/scene/Engine.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Korvel::testing {
namespace {

constexpr const char* ReferenceMarker =
    "<!-- The type reference below is checked against the app's types. -->\n";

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
    ASSERT_NE(marker, std::string::npos) << "docs/campaigns.md lacks the line " << ReferenceMarker;
    const std::string listed = guide.substr(marker + std::string(ReferenceMarker).size());
    if (listed != expected) {
        const std::string written = KORVEL_BUILD_DIR "/campaign-types.md";
        std::ofstream(written) << expected;
        FAIL() << "docs/campaigns.md is out of step with the types; their reference is in " << written;
    }
}

TEST(CampaignTypes, EachFamilyHoldsExactlyItsNamespace) {
    korvel::Engine engine;
    korvel::RegisterAppTypes(engine.Types());
    const Utils::TypeList list(engine.Types());
    for (const korvel::TypeEntry* entry : list.GetAvailableBehaviours()) {
        EXPECT_EQ(entry->name, "Korvel.Behaviours." + Utils::TypeList::ClassName(*entry));
    }
    for (const korvel::TypeEntry* entry : list.GetAvailableTriggerBehaviours()) {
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
    EXPECT_EQ(list.GetAvailableTriggerTypes().size(), 5u);
}

} // namespace
} // namespace Korvel::testing
