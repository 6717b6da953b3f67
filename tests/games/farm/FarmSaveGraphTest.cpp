/*
 * Checks that the farm's save classes match the binary records written by the system library's
 * serialiser. Small builders put together a sample farm in memory; one test compares it with the
 * graph read from a stored stream, then writes the sample and expects the very same bytes. Another
 * hands that stream to a helper that expects damaged forms of it to be refused.
 */
#include "games/farm/save/PlunLandSaveGraph.h"

#include "platform/Nrbf.h"
#include "support/NrbfTesting.h"

#include <gtest/gtest.h>

namespace Korvel::Farm {
namespace {

using namespace korvel::Nrbf;
using korvel::DateTime;
using korvel::DateTimeKind;
using korvel::NrbfTesting::Difference;
using korvel::NrbfTesting::Fixture;

// Values carry no member names, so they must come in the order in which the class table lists the
// members.
ClassPtr Object(const std::string& className, std::vector<Value> values) {
    return korvel::NrbfTesting::Instance(SaveGraph::Classes(), className, std::move(values));
}

ClassPtr Vec(float x, float y, float z) {
    return Object("SerialVector3", {x, y, z});
}

// A fixed moment, because the current time would make the written bytes differ from the stored
// stream.
DateTime Utc() {
    return *DateTime::FromCivil(2026, 3, 14, 15, 9, 26, 535, DateTimeKind::Utc);
}

ClassPtr Task(std::int32_t index, Value title, Value text, Value ending, float popup, Value item) {
    return Object("PlunLandTask",
                  {index, std::move(title), std::move(text), std::move(ending), popup, std::move(item)});
}

ClassPtr Item(std::string id, std::string instance, Value position, Value rotation, bool claimed, bool unique,
              DateTime created) {
    return Object("PlunLandItem", {std::move(id), std::move(instance), std::move(position),
                                   std::move(rotation), claimed, unique, created});
}

/// The farm that tools/nrbf-check/Korvel.cs builds: shared items, a null entry, an item without a
/// position, a catalogue with room for 300.
Value SampleFarm() {
    const Type task = Type::Class("PlunLandTask", AppLibrary);
    const Type item = Type::Class("PlunLandItem", AppLibrary);
    // Used twice below, as the task under way and inside a list. The graph must hold one object
    // with two references; a second copy would change the records.
    ClassPtr ongoing = Task(7, "Water", "Water the plants", {}, 2.5f, "mango");
    ClassPtr other = Task(-1, "", "Line one\nline two", "Well done!", 0.f, {});
    ClassPtr barn = Item("barn", "0f8fad5b-d9cb-469f-a165-70867728950e", Vec(0.f, 0.f, 1.34f),
                         Vec(0.f, 180.f, 0.f), true, false, Utc());
    ClassPtr yuvo = Item("yuvo", "7c9e6679-7425-40de-944b-e07fc1f90ae7", {}, Vec(0.f, 140.f, 0.f), true, true,
                         DateTime{});
    ClassPtr pine = Item("pine", "", Vec(-1.25f, 0.f, 0.2f), {}, false, false,
                         *DateTime::FromCivil(2025, 12, 24, 18, 0, 0, 0, DateTimeKind::Local));
    // The number after a list's entries is its capacity. The system library writes a list's whole
    // backing array, unused slots included, so two entries with room for 4 and two with room for
    // 300 give different bytes.
    return Object("PlunLandInventory",
                  {ongoing, MakeList(task, {other, ongoing}, 4), MakeList(item, {barn, yuvo}, 300),
                   MakeList(item, {pine, {}, yuvo}, 4), MakeList(item, {barn}, 4), MakeList(item, {}), true,
                   false, Utc(), true});
}

TEST(FarmSaveGraph, ReadsAndWritesWhatTheSystemLibrarysSerialiserWrites) {
    const std::string stream = Fixture("mono-farm.nrbf");
    ASSERT_FALSE(stream.empty());
    const auto root = Read(stream, ReadOptions{SaveGraph::Classes()});
    ASSERT_TRUE(root.Ok()) << root.Error();
    EXPECT_EQ(Difference(*root, SampleFarm()), "");
    // Writes the sample built here rather than the graph just read, so the writer is checked
    // without leaning on the reader.
    const auto written = Write(SampleFarm());
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(*written, stream) << "same records in the same order";
}

TEST(FarmSaveGraph, RefusesEveryDamagedSave) {
    korvel::NrbfTesting::ExpectDamageIsRefused(Fixture("mono-farm.nrbf"), SaveGraph::Classes());
}

} // namespace
} // namespace Korvel::Farm
