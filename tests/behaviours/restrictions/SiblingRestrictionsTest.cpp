/*
 * Checks the rules that decide by comparing a content item with its siblings: language, weighted
 * draw and priority rotation. Each Load plays one showing of a trigger: it creates the items, asks
 * their rules in order, joins the names of those that may show, and destroys them again. The
 * rotation goes on from one load to the next although the items are new each time, so the order of
 * loads within a test matters.
 */
#include "behaviours/restrictions/RestrictionsFixture.h"

#include "behaviours/restrictions/SiblingRestrictions.h"
#include "platform/phone/Device.h"

#include <functional>
#include <map>
#include <set>

namespace Korvel::testing {
namespace {

using namespace Restrictions;

/// Loads of one trigger: items created under the content parent, their rules decided in one go
/// as the gate does, then the trigger removed again.
class SiblingRestrictionsTest : public RestrictionsTest {
public:
    using Setup = std::function<void(korvel::GameObject&)>;

    /// The names of the items that showed.
    std::string Load(const std::vector<std::pair<std::string, Setup>>& items,
                     korvel::GameObject* under = nullptr) {
        // Creating and deciding are separate passes, because a rule asked before its later
        // siblings exist would choose from an incomplete set.
        std::vector<korvel::GameObject*> objects;
        for (const auto& [name, setup] : items) {
            objects.push_back(scene.CreateObject(name, &(under ? under : parentObject)->transform()));
            setup(*objects.back());
        }
        std::string shown;
        for (korvel::GameObject* object : objects) {
            // Decide gives an empty optional when a rule stays silent, and that is not equal to
            // false, so an item without an answer counts as not shown.
            if (Decide(*object->GetComponent<AbstractRestriction>()) == false) {
                shown += object->Name();
            }
        }
        for (korvel::GameObject* object : objects) {
            // Removed at once, so that these items are no longer siblings when the next load
            // decides.
            scene.DestroyImmediate(object);
        }
        Step();
        return shown;
    }

    static Setup Speaks(const std::string& language) {
        // The language is captured by copy, since the setup runs after this function has returned
        // and its argument may be gone.
        return [language](korvel::GameObject& object) {
            object.AddComponent<Language>()->ContentLanguage = language;
        };
    }
    static Setup Weighs(int weight) {
        return [weight](korvel::GameObject& object) { object.AddComponent<RandomWeight>()->Weight = weight; };
    }
    static Setup Ranks(int priority, PriorityBehaviour same = PriorityBehaviour::RandomizeOne,
                       int group = 1) {
        return [=](korvel::GameObject& object) {
            auto* rule = object.AddComponent<RandomPriority>();
            rule->Priority = priority;
            rule->SamePriorityBehaviour = same;
            rule->Group = group;
        };
    }
};

TEST_F(SiblingRestrictionsTest, LanguageShowsTheItemsOfTheDevicesLanguageElseTheEnglishOnes) {
    struct Case {
        const char* device;
        std::vector<std::string> languages;
        const char* shown;
    };
    // Items are named A, B, C by position. A German device finds no "de" among fi, en, sv and
    // falls back to the English B; with de, fi, de both German items show, giving "AC".
    const Case cases[] = {
        {"Swedish", {"fi", "en", "sv"}, "C"},
        {"German", {"fi", "en", "sv"}, "B"},
        {"German", {"de", "fi", "de"}, "AC"},
        {"German", {"fi", "sv"}, ""},
        {"Finnish", {"fi"}, "A"},
    };
    for (const Case& c : cases) {
        korvel::Device::State().language = c.device;
        std::vector<std::pair<std::string, Setup>> items;
        for (std::size_t i = 0; i < c.languages.size(); ++i) {
            items.emplace_back(std::string(1, static_cast<char>('A' + i)), Speaks(c.languages[i]));
        }
        EXPECT_EQ(Load(items), c.shown) << c.device;
    }
}

TEST_F(SiblingRestrictionsTest, RandomWeightShowsOneItemDrawnByWeight) {
    std::map<std::string, int> counts;
    // The weights add up to 4, so 800 loads should give A about 800 x 1/4 = 200 and C about 600.
    // The margin of 50 is roughly four standard deviations, which keeps chance failures rare.
    for (int i = 0; i < 800; ++i) {
        ++counts[Load({{"A", Weighs(1)}, {"B", Weighs(0)}, {"C", Weighs(3)}})];
    }
    // Two names mean that B, with weight 0, was never drawn. The check comes before the lookups
    // below, as operator[] would add a missing name.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts["A"], 200, 50);
    EXPECT_NEAR(counts["C"], 600, 50);
    EXPECT_EQ(Load({{"A", Weighs(0)}, {"B", Weighs(0)}}), "");
    EXPECT_EQ(Load({{"A", Weighs(1)}}), "A");
    std::set<std::string> after;
    // With even odds, 40 loads leave one of the two out only about once in 2^39 runs.
    for (int i = 0; i < 40; ++i) {
        after.insert(Load({{"A", Weighs(1)}, {"B", Weighs(1)}}));
    }
    EXPECT_EQ(after, (std::set<std::string>{"A", "B"}));
}

TEST_F(SiblingRestrictionsTest, RandomPriorityRotatesThroughItsGroupByPriority) {
    const auto rotation = [&](PriorityBehaviour same, int loads) {
        std::vector<std::string> shown;
        for (int i = 0; i < loads; ++i) {
            shown.push_back(Load({{"A", Ranks(5, same)}, {"B", Ranks(5, same)}, {"C", Ranks(3, same)}}));
        }
        return shown;
    };
    const auto one = rotation(PriorityBehaviour::RandomizeOne, 6);
    // One item shows per load, so three items make a round of three and six loads make two rounds,
    // starting at 0 and 3. A and B share priority 5 and may come in either order, but C with 3 is
    // last.
    for (int round : {0, 3}) {
        const std::set<std::string> firstTwo{one[round], one[round + 1]};
        EXPECT_EQ(firstTwo, (std::set<std::string>{"A", "B"})) << round;
        EXPECT_EQ(one[round + 2], "C");
    }

    // SelectAll shows equal priorities together, so a round is just two loads: A with B, then C.
    EXPECT_EQ(rotation(PriorityBehaviour::SelectAll, 4), (std::vector<std::string>{"AB", "C", "AB", "C"}));
    // Groups rotate independently, so each picks its own single member and both items show in one
    // load.
    EXPECT_EQ(Load({{"A", Ranks(1, PriorityBehaviour::RandomizeOne, 1)},
                    {"B", Ranks(1, PriorityBehaviour::RandomizeOne, 2)}}),
              "AB");
    // The top priority starts at -1: members ranked below it are never candidates, and still answer.
    EXPECT_EQ(Load({{"A", Ranks(-1)}}), "A");
    EXPECT_EQ(Load({{"A", Ranks(-5)}, {"B", Ranks(-2)}}), "");
    EXPECT_EQ(Load({{"A", Ranks(-5)}, {"B", Ranks(0)}}), "B");
}

TEST_F(SiblingRestrictionsTest, APassLeftOpenByContentThatDoesNotDecideAgainDoesNotDecideForLaterContent) {
    // An item kept from an earlier load carries the rules but is not decided again, so these
    // passes never count all of their siblings.
    korvel::GameObject* kept = scene.CreateObject("kept", &parentObject->transform());
    // Weight 0 and priority 1 keep this item from ever beating A below, while it still counts as a
    // sibling. Its language matches the device, which is why the Finnish item stays hidden.
    kept->AddComponent<RandomWeight>()->Weight = 0;
    kept->AddComponent<Language>()->ContentLanguage = "en";
    kept->AddComponent<RandomPriority>()->Priority = 1;
    korvel::Device::State().language = "English";
    EXPECT_EQ(Load({{"A", Weighs(1)}}), "A");
    EXPECT_EQ(Load({{"A", Speaks("fi")}}), "");
    EXPECT_EQ(Load({{"A", Ranks(5)}}), "A");

    // Another trigger's load afterwards decides for itself.
    korvel::GameObject* otherParent = scene.CreateObject("other parent");
    otherParent->AddComponent<ContentParent>();
    EXPECT_EQ(Load({{"X", Weighs(1)}}, otherParent), "X");
    EXPECT_EQ(Load({{"X", Speaks("fi")}, {"Y", Speaks("en")}}, otherParent), "Y");
    EXPECT_EQ(Load({{"X", Ranks(1)}}, otherParent), "X");
}

} // namespace
} // namespace Korvel::testing
