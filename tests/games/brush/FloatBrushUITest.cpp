/*
 * Works the brush's tool panel by pressing its buttons and setting its sliders in code, then reads
 * the effect from the panel, its windows, the drawing and the saved files. Start makes the panel
 * together with its brush, so a press on the panel acts on the strokes made by Draw, and a
 * finished stroke in turn changes which buttons can be pressed. Windows opened from the panel are
 * given a Step before their contents are checked.
 */
#include "BrushFixture.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/InputField.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/graphics/Label.h"
#include "games/brush/FloatBrushBrushWindow.h"
#include "games/brush/FloatBrushLoadWindow.h"
#include "games/brush/FloatBrushMaterialWindow.h"
#include "games/brush/FloatBrushSaveWindow.h"
#include "ui/scanning/ScanningUIView.h"

namespace Korvel::testing {
namespace {

// A null window counts as closed, so this can be asked about a window that does not exist.
bool Open(const korvel::Component* window) {
    return window && window->gameObject().ActiveSelf();
}

TEST_F(BrushTest, TheStrokeButtonsFollowTheStrokeCount) {
    auto brush = Start();
    FloatBrushUI* panel = brush->Panel();
    // Reads the buttons afresh on each call, in the order undo, bin, save, so one comparison
    // covers the three of them.
    auto interactable = [&] {
        return std::vector<bool>{panel->UndoButton->Interactable(),
                                 panel->DeleteConfirmationButton->Interactable(),
                                 panel->SaveWindowButton->Interactable()};
    };
    EXPECT_EQ(interactable(), (std::vector<bool>{false, false, false}));
    Draw(Line({100, 600}, {400, 600}));
    EXPECT_EQ(interactable(), (std::vector<bool>{true, true, true}));
    // The stroke undone here was the sole one, so the count is back at 0 and the three buttons
    // switch off together.
    panel->UndoButton->Press();
    EXPECT_EQ(interactable(), (std::vector<bool>{false, false, false}));
    Draw(Line({100, 600}, {400, 600}));
    // Clearing asks first: the bin shows the clear button, which clears.
    panel->DeleteConfirmationButton->Press();
    ASSERT_TRUE(panel->ClearConfirmation->ActiveSelf());
    panel->ClearButton->Press();
    EXPECT_EQ(brush->Drawing()->StrokeCount(), 0);
    // Clearing also puts the confirmation away, so the next clear has to ask again.
    EXPECT_FALSE(panel->ClearConfirmation->ActiveSelf());
    EXPECT_EQ(interactable(), (std::vector<bool>{false, false, false}));
}

TEST_F(BrushTest, ColourSlidersMakeAnOpaqueColourAndShowIt) {
    auto brush = Start();
    FloatBrushUI* panel = brush->Panel();
    EXPECT_EQ(panel->currentColor, (korvel::Color{0, 1, 1, 1}));
    EXPECT_FLOAT_EQ(panel->currentScale, 2.5f);
    // Green is left at its starting 1, so red 0.8 and blue 0.2 turn the first colour (0, 1, 1)
    // into (0.8, 1, 0.2). Alpha has no slider here and stays 1.
    panel->RedSlider->SetValue(0.8f);
    panel->BlueSlider->SetValue(0.2f);
    const korvel::Color expected{0.8f, 1, 0.2f, 1};
    EXPECT_EQ(panel->currentColor, expected);
    for (korvel::Slider* slider :
         {panel->RedSlider.Get(), panel->GreenSlider.Get(), panel->BlueSlider.Get()}) {
        // Each slider shows the mixed colour, not its own channel. The true argument lets the
        // search find images on inactive objects too.
        EXPECT_EQ(slider->gameObject().GetComponentInChildren<korvel::UiImage>(true)->Color, expected);
    }
    panel->ScaleSlider->SetValue(1);
    EXPECT_FLOAT_EQ(panel->currentScale, 10);
    Draw(Line({100, 600}, {400, 600}));
    const auto& record = *brush->Drawing()->Drawing.Strokes[0];
    // A stroke's record takes the colour and size set on the panel before the drag.
    EXPECT_EQ(record.Red, 0.8f);
    EXPECT_EQ(record.Blue, 0.2f);
    EXPECT_EQ(record.BrushSize, 10);
}

TEST_F(BrushTest, OneWindowAtATimeAndTheToolsButtonTogglesThePanel) {
    auto brush = Start();
    FloatBrushUI* panel = brush->Panel();
    EXPECT_TRUE(panel->ToolsWindow->ActiveSelf()) << "the panel opens on its tools";
    EXPECT_EQ(panel->Height(), 220);
    panel->ToolsButton->Press();
    EXPECT_FALSE(panel->ToolsWindow->ActiveSelf());
    // The panel's height follows its windows: 220 with the tools open, 0 with nothing open.
    EXPECT_EQ(panel->Height(), 0);
    panel->ToolsButton->Press();
    EXPECT_TRUE(panel->ToolsWindow->ActiveSelf());
    EXPECT_EQ(panel->Height(), 220);

    panel->BrushWindowButton->Press();
    Step();
    EXPECT_TRUE(Open(panel->BrushWindow.Get()));
    EXPECT_FALSE(panel->ToolsWindow->ActiveSelf());
    // The current shape's button is the one not interactable; choosing another moves it.
    EXPECT_FALSE(panel->BrushWindow->CapsuleButton->Interactable());
    EXPECT_TRUE(panel->BrushWindow->GearButton->Interactable());
    panel->BrushWindow->GearButton->Press();
    EXPECT_EQ(panel->currentBrush, FloatBrushType::Gear);
    EXPECT_FALSE(panel->BrushWindow->GearButton->Interactable());
    EXPECT_TRUE(panel->BrushWindow->CapsuleButton->Interactable());
    // Back leads to the tools, not to a closed panel, so the two windows change places.
    panel->BrushWindow->BackButton->Press();
    EXPECT_TRUE(panel->ToolsWindow->ActiveSelf());
    EXPECT_FALSE(Open(panel->BrushWindow.Get()));

    panel->MaterialButton->Press();
    Step();
    EXPECT_FLOAT_EQ(panel->currentMetallic, 0.01f) << "the material window's first showing";
    EXPECT_EQ(panel->MaterialWindow->MetallicTitle->GetText(), "Metallic");
    // The material window is not counted by the Tools button: it opens the tools again.
    panel->ToolsButton->Press();
    EXPECT_TRUE(panel->ToolsWindow->ActiveSelf());
    EXPECT_FALSE(Open(panel->MaterialWindow.Get()));

    // A photo being viewed closes the panel and hides the Tools button.
    panel->SetUIState(1);
    EXPECT_EQ(panel->Height(), 0);
    EXPECT_FALSE(panel->ToolsWindow->ActiveSelf());
    EXPECT_FALSE(panel->ToolsButton->gameObject().ActiveSelf());
    // State 0 undoes the hiding of the Tools button, so the panel can be opened by hand again.
    panel->SetUIState(0);
    EXPECT_TRUE(panel->ToolsButton->gameObject().ActiveSelf());
}

TEST_F(BrushTest, TheScannersStateReachesThePanel) {
    // The scanning view is put on the canvas before the brush starts, and the test never connects
    // the two: the panel picks up the scanner's state by itself.
    auto made = korvel::Resources::Instantiate("UIPrefabs/ScanningView", &canvas->transform());
    ASSERT_TRUE(made) << made.Error();
    auto* scanner = (*made)->GetComponent<ScanningUIView>();
    auto brush = Start();
    FloatBrushUI* panel = brush->Panel();
    // Taking a photo has the effect of SetUIState(1) above, and going back to scanning brings the
    // button back as SetUIState(0) does.
    scanner->SetState(ScanningUIView::State::TakingPhoto);
    EXPECT_FALSE(panel->ToolsButton->gameObject().ActiveSelf());
    EXPECT_EQ(panel->Height(), 0);
    scanner->SetState(ScanningUIView::State::Scanning);
    EXPECT_TRUE(panel->ToolsButton->gameObject().ActiveSelf());
}

TEST_F(BrushTest, TheSaveWindowTakesOnlyPlainNamesAndShowsTheSave) {
    // The name becomes part of a path, FloatBrushSaves/name.fbd, so either kind of slash would
    // point into another folder. Spaces are allowed.
    for (auto [name, ok] : {std::pair{"", false}, {"a/b", false}, {"a\\b", false}, {"Sketch 1", true}}) {
        EXPECT_EQ(FloatBrushSaveWindow::IsSaveName(name), ok) << name;
    }
    auto brush = Start();
    FloatBrushUI* panel = brush->Panel();
    Draw(Line({100, 600}, {400, 600}));
    panel->SaveWindowButton->Press();
    Step();
    // Leaving the window hides it without destroying it, so this pointer still serves after it is
    // opened again.
    FloatBrushSaveWindow* window = panel->SaveWindow.Get();
    EXPECT_FALSE(window->SaveButton->Interactable());
    window->NameField->SetText("bad/name");
    EXPECT_FALSE(window->SaveButton->Interactable());
    window->NameField->SetText("Sketch");
    ASSERT_TRUE(window->SaveButton->Interactable());
    // The press writes the file at once and swaps the button for the saved icon, so the same save
    // cannot be pressed twice in a row.
    window->SaveButton->Press();
    EXPECT_TRUE(std::filesystem::exists(data.path / "FloatBrushSaves" / "Sketch.fbd"));
    EXPECT_TRUE(window->SavedIcon->ActiveSelf());
    EXPECT_FALSE(window->SaveButton->gameObject().ActiveSelf());
    // Left within the 2 seconds and opened again: the button comes back 2 seconds after that.
    Step(30);
    window->BackButton->Press();
    Step(120);
    panel->SaveWindowButton->Press();
    Step(60);
    // 30 + 120 + 60 = 210 steps have passed since the save and the button is still hidden, yet 70
    // more bring it back. The wait therefore starts over when the window opens and does not run
    // out while it is closed.
    EXPECT_FALSE(window->SaveButton->gameObject().ActiveSelf());
    Step(70);
    EXPECT_TRUE(window->SaveButton->gameObject().ActiveSelf());
    EXPECT_FALSE(window->SavedIcon->ActiveSelf());
}

TEST_F(BrushTest, TheLoadWindowListsDrawingsLoadsAndDeletesThem) {
    auto brush = Start();
    FloatBrushUI* panel = brush->Panel();
    Draw(Line({100, 600}, {400, 600}));
    // Both files hold the same single stroke, so loading either one adds exactly one to the
    // drawing.
    brush->Save("First");
    brush->Save("Second");
    panel->LoadWindowButton->Press();
    Step();
    FloatBrushLoadWindow* window = panel->LoadWindow.Get();
    ASSERT_EQ(window->EntryCount(), 2u);
    auto entries = window->ListParent->GetComponentsInChildren<FloatBrushSaveUIElement>();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Name, "First");
    EXPECT_EQ(entries[0]->NameText->GetText(), "First");
    entries[0]->LoadButton->Press();
    // Loading adds to the stroke already drawn: 1 + 1 = 2.
    EXPECT_EQ(brush->Drawing()->StrokeCount(), 2);
    EXPECT_TRUE(Open(window)) << "the window stays open";
    entries[1]->DeleteButton->Press();
    // The entry and its file go with the press itself, with no step in between.
    EXPECT_EQ(window->EntryCount(), 1u);
    EXPECT_FALSE(std::filesystem::exists(data.path / "FloatBrushSaves" / "Second.fbd"));
    window->BackButton->Press();
    panel->LoadWindowButton->Press();
    Step();
    EXPECT_EQ(window->EntryCount(), 1u);
    // EntryCount is the window's own tally, while this counts the rows really in the scene. Both
    // must be 1, or rows from the first opening were left behind.
    EXPECT_EQ(window->ListParent->GetComponentsInChildren<FloatBrushSaveUIElement>().size(), 1u);
}

} // namespace
} // namespace Korvel::testing
