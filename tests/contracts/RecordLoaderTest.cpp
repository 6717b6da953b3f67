/*
 * Checks how RecordLoader turns behaviour and restriction records into components, and what it
 * does to the records on the way. A record's name is looked up in the type registry under a fixed
 * prefix, then its argument texts are converted into the properties registered for that type.
 * Loading may rewrite or remove arguments in the record, so the tests inspect the record, the
 * component and the log together. Content behaviours, trigger behaviours and restrictions share
 * this path but differ in how they treat arguments that have no property.
 */
#include "ContractsFixture.h"

#include "base/Clock.h"
#include "contracts/BehaviourUtility.h"
#include "contracts/RecordLoader.h"

#include <memory>

namespace Korvel::testing {
namespace {

using namespace KorvelLibrary::Models;

// Keeps the order and any duplicates of the arguments, which later tests depend on. A null value
// stays null and is not turned into empty text.
Ref<Behavior> BehaviourRecord(const std::string& name, std::vector<std::pair<String, String>> arguments) {
    auto record = std::make_shared<Behavior>();
    record->Name = name;
    for (auto& [argumentName, value] : arguments) {
        auto argument = std::make_shared<BehaviorArgument>();
        argument->Name = argumentName;
        argument->Value = value;
        record->Arguments->push_back(argument);
    }
    return record;
}

// Same shape as the behaviour helper, but restrictions have an argument type of their own.
Ref<Restriction> RestrictionRecord(const std::string& name,
                                   std::vector<std::pair<String, String>> arguments) {
    auto record = std::make_shared<Restriction>();
    record->Name = name;
    for (auto& [argumentName, value] : arguments) {
        auto argument = std::make_shared<RestrictionArgument>();
        argument->Name = argumentName;
        argument->Value = value;
        record->Arguments->push_back(argument);
    }
    return record;
}

// Returns the first match. "(gone)" separates an argument that was removed from one whose value is
// null.
template <class Record>
String ValueIn(const Record& record, const std::string& name) {
    for (const auto& argument : *record.Arguments) {
        if (argument->Name == name) {
            return argument->Value;
        }
    }
    return "(gone)";
}

// Loads a single record through the content path. Null means that nothing was created or that the
// component is not a Sample; loading may have changed the passed record either way.
Sample* LoadOne(korvel::GameObject& object, const Ref<Behavior>& record) {
    auto list = NewList<Behavior>();
    list->push_back(record);
    const auto created = RecordLoader::LoadContentBehaviours(object, list);
    return created.empty() ? nullptr : dynamic_cast<Sample*>(created.front());
}

TEST_F(ContractsTest, ArgumentTextsAreReadInTheInvariantCultureAndBadFormsAreReplacedInTheRecord) {
    struct Case {
        const char* name;
        String value;
        const char* expected;    // the property afterwards, as text
        const char* recordAfter; // the argument's value in the record afterwards
        std::size_t logLines;
    };
    // Count shows the three outcomes. "42" is taken. "abc" is no number, so the property becomes 0
    // and the record is rewritten to "0". "99999999999" is a number too large for int, so the
    // default 7 and the record both stay and one line is logged. For InitInStart, lower-case
    // "true" alone sets the flag. "0,25" is no valid float, since the decimal sign is a point
    // whatever the system's locale.
    const Case cases[] = {
        {"InitInStart", "true", "true", "true", 0},
        {"InitInStart", "True", "false", "True", 0},
        {"InitInStart", "1", "false", "1", 0},
        {"InitInStart", std::nullopt, "false", nullptr, 0},
        {"Count", "42", "42", "42", 0},
        {"Count", "abc", "0", "0", 0},
        {"Count", "99999999999", "7", "99999999999", 1},
        {"Count", std::nullopt, "7", nullptr, 1},
        {"Seconds", "0.25", "0.25", "0.25", 0},
        {"Seconds", "0,25", "0", "0.0", 0},
        {"Pace", "Faster", "Faster", "Faster", 0},
        {"Pace", " Slow ", "Slow", " Slow ", 0},
        {"Pace", "2", "Faster", "2", 0},
        {"Pace", "", "Fast", "", 0},
        {"Pace", "Fast, Faster", "3", "Fast, Faster", 0},
        {"Pace", "Fast,", "Fast", "Fast,", 2},
        {"Label", "a b", "a b", "a b", 0},
        {"Pace", "faster", "Fast", "faster", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value.value_or("(null)"));
        // Clearing per case makes the line counts exact. It also leaves the last row's lines in
        // place for the check after the loop, so the "faster" row must stay last.
        log.clear();
        // A new object and component per case ensure that an untouched property shows its default.
        auto* object = scene.CreateObject("content");
        const auto record = BehaviourRecord("Sample", {{c.name, c.value}});
        Sample* sample = LoadOne(*object, record);
        ASSERT_NE(sample, nullptr);
        const auto* property = engine.Types().Find("Korvel.Behaviours.Sample")->properties.Find(c.name);
        // Comparing as text also covers enum values without a name: "Fast, Faster" combines 1 and
        // 2 into 3, which no member has, so it prints as "3". " Slow " is trimmed, whereas
        // "faster" fails on its case and leaves the default Fast.
        EXPECT_EQ(property->ToText(sample), c.expected);
        // The null pointer marks an expected null value and must not be passed to the String
        // constructor.
        EXPECT_EQ(ValueIn(*record, c.name), c.recordAfter ? String(c.recordAfter) : std::nullopt);
        EXPECT_EQ(log.size(), c.logLines);
    }
    // An enum value that is no member: the reason, then the argument.
    EXPECT_EQ(log.back(), "Pace, faster");
}

TEST_F(ContractsTest, EachCallerTreatsArgumentsWithoutAPropertyInItsOwnWay) {
    auto* object = scene.CreateObject("content");
    // Content behaviours drop them silently, templates-only fields included; the rest applies.
    const auto behaviour = BehaviourRecord(
        "Sample", {{"Colour", "red"}, {"Count", "1"}, {"Hidden", "5"}, {"Count", "3"}, {"Colour", "blue"}});
    Sample* sample = LoadOne(*object, behaviour);
    ASSERT_NE(sample, nullptr);
    // Duplicates are applied in order, so the later 3 wins over 1.
    EXPECT_EQ(sample->Count, 3);
    // Hidden is registered as a field, not as an argument, so the record cannot set it and its
    // default 1 remains.
    EXPECT_EQ(sample->Hidden, 1);
    // Of five arguments, both Colour entries and Hidden are removed, which leaves the two Count
    // entries in their order.
    ASSERT_EQ(behaviour->Arguments->size(), 2u);
    EXPECT_EQ((*behaviour->Arguments)[0]->Value, "1");
    EXPECT_TRUE(log.empty());

    // Restrictions and trigger behaviours log them and keep them.
    auto restrictions = NewList<Restriction>();
    restrictions->push_back(
        RestrictionRecord("Fixed", {{"Colour", "red"}, {"Hide", "true"}, {"Weight", "x"}, {"Reach", "x"}}));
    const auto created = RecordLoader::LoadRestrictions(*object, restrictions);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(dynamic_cast<Fixed&>(*created[0]).Hide);
    // All four remain, Colour included, although no property took it.
    EXPECT_EQ((*restrictions)[0]->Arguments->size(), 4u);
    EXPECT_EQ(ValueIn(*(*restrictions)[0], "Weight"), "0.0");
    EXPECT_EQ(ValueIn(*(*restrictions)[0], "Reach"), "0.0");
    // The default is 1, so 0 shows that the failed conversion was written to the property as well
    // as to the record.
    EXPECT_EQ(dynamic_cast<Fixed&>(*created[0]).Reach, 0.0);
    EXPECT_TRUE(Logged("couldn't find the property Colour"));
    EXPECT_TRUE(Logged("Failed to convert restriction argument (Weight) value"));
    // A double is replaced without a word.
    EXPECT_FALSE(Logged("Failed to convert restriction argument (Reach) value"));

    log.clear();
    auto triggerBehaviours = NewList<Behavior>();
    triggerBehaviours->push_back(
        BehaviourRecord("Plain", {{"Colour", "red"}, {"Id", "p"}, {"InitInStart", "x"}}));
    const auto plain = RecordLoader::LoadTriggerBehaviours(*object, triggerBehaviours);
    ASSERT_EQ(plain.size(), 1u);
    // Plain describes no properties itself; Id and InitInStart come from its base class.
    EXPECT_EQ(dynamic_cast<Plain&>(*plain[0]).Id, "p");
    EXPECT_FALSE(dynamic_cast<Plain&>(*plain[0]).InitInStart);
    EXPECT_EQ((*triggerBehaviours)[0]->Arguments->size(), 3u);
    // Comparing the whole log shows that the unreadable flag "x" became false without a message.
    EXPECT_EQ(log, std::vector<std::string>{"couldn't find the property Colour"});
}

TEST_F(ContractsTest, UnknownTypesAreLoggedPerRecordAndTheRestOfTheListStillLoads) {
    auto* object = scene.CreateObject("content");
    auto list = NewList<Behavior>();
    // The prefix depends on the list: here the name becomes Korvel.Behaviours.Fixed, while Fixed
    // is registered under Korvel.Restrictions.
    list->push_back(BehaviourRecord("Fixed", {})); // a restriction's name in a behaviour list
    list->push_back(nullptr);
    list->push_back(BehaviourRecord("sample", {}));        // the case must match
    list->push_back(BehaviourRecord("Trigger.Plain", {})); // a nested name reaches a trigger behaviour
    list->push_back(BehaviourRecord("Sample", {{"Id", "s"}}));
    const auto created = RecordLoader::LoadContentBehaviours(*object, list);
    // Two of five records produce a component, in list order. The null entry is skipped without a
    // log line, so the log holds just the two failed names.
    ASSERT_EQ(created.size(), 2u);
    EXPECT_NE(dynamic_cast<Plain*>(created[0]), nullptr);
    EXPECT_EQ(dynamic_cast<Sample&>(*created[1]).Id, "s");
    EXPECT_EQ(log, (std::vector<std::string>{"Failed to get type for Korvel.Behaviours.Fixed",
                                             "Failed to get type for Korvel.Behaviours.sample"}));

    // A null list is accepted and loads nothing.
    RecordLoader::LoadRestrictions(*object, nullptr);
    auto restrictions = NewList<Restriction>();
    restrictions->push_back(RestrictionRecord("Sample", {}));
    EXPECT_TRUE(RecordLoader::LoadRestrictions(*object, restrictions).empty());
    EXPECT_TRUE(Logged("Failed to get type for Korvel.Restrictions.Sample"));
}

TEST_F(ContractsTest, AContentBehavioursDateThatDoesNotReadBecomesTheTimeOfTheConversion) {
    // The 250 milliseconds are there to show that the fallback time is cut to whole seconds.
    const auto start = *korvel::DateTime::FromCivil(2026, 6, 1, 9, 30, 15, 250, korvel::DateTimeKind::Utc);
    // The clock has to be installed before loading, since the conversion reads the current time
    // from it.
    korvel::Clock::Install(std::make_shared<korvel::ManualClock>(start));
    auto* object = scene.CreateObject("content");

    const auto good = BehaviourRecord("Sample", {{"When", "2027-01-02T03:04:05"}});
    EXPECT_EQ(LoadOne(*object, good)->When, *korvel::DateTime::FromCivil(2027, 1, 2, 3, 4, 5));

    const auto bad = BehaviourRecord("Sample", {{"When", "next Tuesday"}});
    Sample* sample = LoadOne(*object, bad);
    const korvel::DateTime now = start.ToLocal();
    // Subtracting the remainder rounds down to the second, so 15.250 seconds become 15. The
    // fallback is local time, not UTC.
    EXPECT_EQ(sample->When.ticks, now.ticks - now.ticks % korvel::DateTime::TicksPerSecond);
    // The record now holds that time as a text that reads back.
    EXPECT_EQ(LoadOne(*object, bad)->When.ticks, sample->When.ticks);
}

TEST_F(ContractsTest, ABehaviourObjectIsReadAsDataAndNothingIsLeftBehindWhenItIsNotWanted) {
    auto record = BehaviourRecord("Sample", {{"Count", "4"}, {"Colour", "red"}});
    // The component comes on a new scene object, which belongs to the caller from here on.
    Sample* sample = BehaviourUtility::GetBehaviourObject<Sample>(*record);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Count, 4);
    EXPECT_EQ(sample->gameObject().Name(), "BehaviourObject");
    EXPECT_TRUE(Logged("couldn't find the property Colour"));
    // Removed at once so that the object count taken next does not include it.
    scene.DestroyImmediate(&sample->gameObject());

    const std::size_t before = scene.ObjectCount();
    // The record names a Sample, so the request for a Plain fails at the cast and the caller gets
    // null.
    EXPECT_EQ(BehaviourUtility::GetBehaviourObject<Plain>(*record), nullptr);
    EXPECT_TRUE(Logged("Casting to Plain failed"));
    auto unknown = BehaviourRecord("Nothing", {});
    EXPECT_EQ(BehaviourUtility::GetBehaviourObject<Sample>(*unknown), nullptr);
    EXPECT_TRUE(Logged("Failed to get type for Korvel.Behaviours.Nothing"));
    // Gives any deferred removal a frame to happen; the count must then be back where it was.
    Step();
    EXPECT_EQ(scene.ObjectCount(), before);
}

} // namespace
} // namespace Korvel::testing
