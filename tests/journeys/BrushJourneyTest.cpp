/*
 * Drives the brush sample through a whole session by text commands and judges it by the objects
 * the app reports and the files it writes. Strokes turns an object list into the number the test
 * checks after drawing, undoing, restarting and loading. The steps build on each other: six
 * strokes less one undone give the five that are saved, and those five must come back after the
 * restart. The first save's text is kept in memory across the restart for comparison with the
 * second.
 */
#include "Journey.h"

#include "platform/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace korvel::testing {
namespace {

// Counts active objects only; one without a name or an active flag counts as nothing instead of
// throwing.
int Strokes(const Json& objects) {
    int count = 0;
    for (const Json& object : objects) {
        count += object.value("name", "") == "Stroke" && object.value("active", false) ? 1 : 0;
    }
    return count;
}

// The answer is taken before the two steps, which run even after a refused click, so the app has
// moved on by the time the caller looks at its objects.
bool Clicked(Journey& journey, const std::string& control) {
    const bool ok = journey.Do("click " + control).value("ok", false);
    journey.Do("step 2");
    return ok;
}

/// One finger along a wave across the upper screen, `row` pixels from the top (screenshot
/// pixels), then lifted.
void DrawWave(Journey& journey, int row, int phase) {
    // 25 touches from x = 70 to 70 + 16.5 * 24 = 466, with y at most 34 from `row`: row 210 stays
    // within 176 to 244.
    for (int i = 0; i <= 24; ++i) {
        const double x = 70 + 16.5 * i;
        const double y = row + 34 * std::sin(0.45 * i + phase);
        journey.Do(fmt::format("touch {} {}", static_cast<int>(x), static_cast<int>(y)));
    }
    journey.Do("release");
    journey.Do("step 2");
}

/// The brush sample: a stroke with each of the six shapes, an undo, a save; after a restart the
/// drawing loads and saves again to the very same file, and a damaged drawing loads nothing.
TEST(BrushJourney, DrawsWithEveryShapeSavesAndLoadsTheDrawingAfterARestart) {
    // A still picture with no print in it: the brush's content goes on the screen.
    Journey::Options options;
    options.camera = std::string(KORVEL_SAMPLES) + "/backend/files/media/welcome.png";
    Journey journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    // The link is checked with EXPECT because ASSERT returns without a value and cannot stand in a
    // lambda that returns one. The wait's result goes to the caller, which asserts it.
    const auto openBrush = [&] {
        EXPECT_TRUE(journey.Do("link korvel://Addressable/brush").value("ok", false)) << journey.Errors();
        return journey.StepUntil(
            [](const Json& objects) { return Journey::ScreenOf(objects, "ToolsButton").has_value(); }, 900);
    };
    ASSERT_TRUE(openBrush()) << "the brush's tools never came: " << journey.Errors();
    journey.Settle();
    journey.Shot("brush-tools");

    const char* shapes[] = {"CapsuleButton", "TorusButton", "CubeButton",
                            "FlowerButton",  "GearButton",  "StarButton"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(Clicked(journey, "BrushWindowButton")) << journey.Errors();
        if (i == 0) {
            journey.Shot("brush-shapes");
        }
        // The first pass picks no shape and draws with the one already selected; shapes[0] only
        // labels its failure message.
        if (i > 0) {
            ASSERT_TRUE(Clicked(journey, shapes[i])) << shapes[i] << ": " << journey.Errors();
        }
        ASSERT_TRUE(Clicked(journey, "BackButton")) << journey.Errors();
        if (i == 2 || i == 4) {
            // Some red, then less green: a tap on a slider sets it there.
            const auto slider = Journey::ScreenOf(journey.Objects(), i == 2 ? "RedSlider" : "GreenSlider");
            ASSERT_TRUE(slider);
            journey.Do(fmt::format("tap {} {}", slider->first + 60, slider->second));
        }
        DrawWave(journey, 210 + 50 * i, i);
        // The exact count also covers the slider tap: in pass 2 it must be 3, so a stroke left by
        // that tap would fail here.
        EXPECT_EQ(Strokes(journey.Objects()), i + 1) << shapes[i];
    }
    journey.Do("step 10");
    journey.Shot("brush-six-shapes");

    ASSERT_TRUE(Clicked(journey, "UndoButton")) << journey.Errors();
    ASSERT_EQ(Strokes(journey.Objects()), 5);

    ASSERT_TRUE(Clicked(journey, "SaveWindowButton")) << journey.Errors();
    ASSERT_TRUE(Clicked(journey, "NameField")) << journey.Errors();
    journey.Do("type Sketch");
    journey.Do("step 2");
    journey.Shot("brush-save");
    ASSERT_TRUE(Clicked(journey, "SaveButton")) << journey.Errors();
    const std::filesystem::path saved = journey.DataFolder() / "FloatBrushSaves" / "Sketch.fbd";
    ASSERT_TRUE(std::filesystem::exists(saved));
    const auto firstSave = Files::ReadText(saved);
    ASSERT_TRUE(firstSave);
    ASSERT_EQ(journey.Quit(), 0) << journey.Errors();

    // A damaged drawing beside it.
    ASSERT_TRUE(
        Files::Replace(journey.DataFolder() / "FloatBrushSaves" / "Broken.fbd", "AAEAAAD/////AQAAAAAA!!"));
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    journey.Settle();
    ASSERT_TRUE(openBrush()) << journey.Errors();
    // Starting from zero proves that the five strokes counted later come from the file.
    EXPECT_EQ(Strokes(journey.Objects()), 0) << "a new brush starts empty";
    ASSERT_TRUE(Clicked(journey, "LoadWindowButton")) << journey.Errors();
    journey.Do("step 5");
    journey.Shot("brush-load");
    const Json objects = journey.Objects();
    // Both entries share one name, so their positions are gathered here by hand. Later taps index
    // them, hence the fatal size check.
    std::vector<std::pair<int, int>> entries;
    for (const Json& object : objects) {
        if (object.value("name", "") == "LoadButton" && object.value("active", false)) {
            entries.emplace_back(object["screen"][0].get<int>(), object["screen"][1].get<int>());
        }
    }
    // The entries in name order: Broken, then Sketch.
    ASSERT_EQ(entries.size(), 2u);
    journey.Do(fmt::format("tap {} {}", entries[0].first, entries[0].second));
    journey.Do("step 5");
    EXPECT_EQ(Strokes(journey.Objects()), 0) << "the damaged drawing loads nothing";
    // This position was read before the damaged entry was tapped, so the list must still be open
    // and unmoved.
    journey.Do(fmt::format("tap {} {}", entries[1].first, entries[1].second));
    journey.Do("step 5");
    EXPECT_EQ(Strokes(journey.Objects()), 5) << journey.Errors();
    ASSERT_TRUE(Clicked(journey, "BackButton")) << journey.Errors();
    journey.Do("step 10");
    journey.Shot("brush-loaded");

    ASSERT_TRUE(Clicked(journey, "SaveWindowButton")) << journey.Errors();
    ASSERT_TRUE(Clicked(journey, "NameField")) << journey.Errors();
    journey.Do("type Sketch");
    ASSERT_TRUE(Clicked(journey, "SaveButton")) << journey.Errors();
    const auto secondSave = Files::ReadText(saved);
    ASSERT_TRUE(secondSave);
    // Compared inside EXPECT_TRUE, so a mismatch does not print both files in full as EXPECT_EQ
    // would.
    EXPECT_TRUE(*secondSave == *firstSave) << "loaded and saved again, the drawing is the same";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
