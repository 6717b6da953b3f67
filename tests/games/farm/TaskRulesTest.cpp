/*
 * Checks the farm's rules that need no running flow: calendar windows, version and number texts,
 * and the draw of reward kinds. Each test feeds small tables or lists straight to the functions
 * and compares the results, and no frame is run.
 */
#include "games/farm/save/PlunLandDraw.h"
#include "games/farm/tasks/PlunLandScanMain.h"
#include "games/farm/tasks/PlunLandTaskComponent.h"
#include "games/farm/tasks/PlunLandTaskCounter.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <set>

namespace Korvel::Farm {
namespace {

TEST(TaskRules, ACalendarWindowMayRunAcrossTheYearsEnd) {
    korvel::Engine engine;
    auto* extra = engine.GetScene().CreateObject("task")->AddComponent<PlunLandTaskExtra>();
    struct Case {
        int startDay, startMonth, endDay, endMonth, month, day;
        bool in;
    };
    // The window is written day before month, the date asked about month before day. Both ends
    // belong to the window. From 1.12 to 15.1 the start lies after the end, so 24 December and 15
    // January are in and 30 November is out.
    const Case cases[] = {
        {0, 0, 0, 0, 7, 1, true}, // no window
        {1, 3, 31, 5, 3, 1, true},    {1, 3, 31, 5, 2, 28, false},
        {1, 3, 31, 5, 5, 31, true},   {1, 3, 31, 5, 6, 1, false},
        {1, 12, 15, 1, 12, 24, true}, {1, 12, 15, 1, 1, 15, true},
        {1, 12, 15, 1, 1, 16, false}, {1, 12, 15, 1, 11, 30, false},
        {5, 3, 0, 6, 1, 1, true}, // incomplete: none
    };
    for (const Case& c : cases) {
        extra->StartDay = c.startDay;
        extra->StartMonth = c.startMonth;
        extra->EndDay = c.endDay;
        extra->EndMonth = c.endMonth;
        EXPECT_EQ(extra->InWindow(c.month, c.day), c.in)
            << c.startDay << "." << c.startMonth << "-" << c.endDay << "." << c.endMonth << " on " << c.day
            << "." << c.month;
    }
}

TEST(TaskRules, VersionsAndCountsReadAsTheyShould) {
    // The dots drop out and the digits are read as one number. A text with other characters gives
    // no number, not the 14 it starts with.
    EXPECT_EQ(PlunLandScanMain::VersionNumber("2.10.3"), 2103);
    EXPECT_EQ(PlunLandScanMain::VersionNumber("1.4.0"), 140);
    EXPECT_FALSE(PlunLandScanMain::VersionNumber("1.4-beta"));
    EXPECT_FALSE(PlunLandScanMain::VersionNumber(""));
    EXPECT_EQ(PlunLandTaskCounter::GroupDigits(1000), "1 000");
    EXPECT_EQ(PlunLandTaskCounter::GroupDigits(12345), "12 345");
    EXPECT_EQ(PlunLandTaskCounter::GroupDigits(1234567), "1 234 567");
    EXPECT_EQ(PlunLandTaskCounter::GroupDigits(999), "999");
}

TEST(TaskRules, ADrawGivesDifferentEligibleKindsAndFewerWhenThereAreTooFew) {
    korvel::Engine engine;
    PlunLandInventory::ItemList catalogue;
    for (const char* id : {"cow", "pig", "birchlogs", "cow", "hen"}) {
        catalogue.push_back(std::make_shared<PlunLandItem>(id));
    }
    auto unique = std::make_shared<PlunLandItem>("yuvo");
    unique->Unique = true;
    catalogue.push_back(unique);
    catalogue.push_back(nullptr);
    // Three picks from exactly three eligible kinds must give the same set in whatever order they
    // are drawn. If the second cow counted as another kind, a round could return it twice and the
    // set would come up short.
    for (int round = 0; round < 20; ++round) {
        const auto picks = DrawKinds(catalogue, 3, IsRewardKind);
        std::set<std::string> kinds;
        for (const auto& pick : picks) {
            kinds.insert(pick->ID);
        }
        EXPECT_EQ(kinds, (std::set<std::string>{"cow", "pig", "hen"}));
    }
    EXPECT_EQ(DrawKinds(catalogue, 5, IsRewardKind).size(), 3u) << "only three kinds can be given";
    // With nothing eligible the draw is empty instead of falling back on the unique item.
    EXPECT_TRUE(DrawKinds({unique}, 2, IsRewardKind).empty());
}

} // namespace
} // namespace Korvel::Farm
