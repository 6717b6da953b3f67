/*
 * Covers three small widgets: colouring by type, panels fitted to the safe area, and a button
 * panel that slides away when left alone. Each test sets the screen, clock or component state
 * first and then runs frames, because the widgets act during a step and not when their fields are
 * set.
 */
#include "base/Clock.h"
#include "client/Config.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/UiImage.h"
#include "platform/phone/Input.h"
#include "platform/phone/Screen.h"
#include "widgets/ScreenSafeAreaHandler.h"
#include "widgets/SlidingButtonPanel.h"
#include "widgets/UIColor.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using HelpersTest = WidgetTest;

TEST_F(HelpersTest, UIColorPaintsTheImageBeforeTheText) {
    korvel::GameObject* both = Box("Both", {50, 50}, {20, 20});
    auto* image = both->AddComponent<korvel::UiImage>();
    korvel::GameObject* textOnly = Box("Text", {50, 50}, {20, 20});
    auto* label = textOnly->AddComponent<korvel::Label>();
    korvel::GameObject* bare = Box("Bare", {50, 50}, {20, 20});
    both->AddComponent<UIColor>()->Type = UIColor::ColorType::Highlight;
    textOnly->AddComponent<UIColor>()->Type = UIColor::ColorType::OffBlack;
    // With neither image nor text there is nothing to paint; the frame just has to get past this
    // object.
    bare->AddComponent<UIColor>()->Type = UIColor::ColorType::Black;
    Step();
    EXPECT_EQ(image->Color, Config::UIAppHighlight);
    EXPECT_EQ(label->Color, Config::UIAppOffBlack);
    EXPECT_EQ(UIColor::ColorOf(static_cast<UIColor::ColorType>(9)), Config::UIAppWhite);
}

TEST_F(HelpersTest, SafeAreaPanelsTakeTheSafeAreasAnchors) {
    auto* panel = Box("Panel", {0, 0}, {10, 10})->GetComponent<korvel::RectTransform>();
    auto* full = Box("Full", {0, 0}, {10, 10})->GetComponent<korvel::RectTransform>();
    // On the 960 high screen the anchors come out as 48 / 960 = 0.05 and (48 + 864) / 960 = 0.95;
    // the full width gives 0 and 1 across.
    korvel::Screen::State().safeArea = {0, 48, 540, 864};
    scene.CreateObject("Handler")->AddComponent<ScreenSafeAreaHandler>()->SafeAreaPanels = {panel};
    Step();
    EXPECT_EQ(panel->AnchorMin(), (korvel::Vector2{0, 0.05f}));
    EXPECT_EQ(panel->AnchorMax(), (korvel::Vector2{1, 0.95f}));

    korvel::Screen::State().safeArea = {0, 0, 540, 960};
    // A second handler with its own panel takes the new area; what happens to the first panel
    // after the change is not checked.
    scene.CreateObject("Handler")->AddComponent<ScreenSafeAreaHandler>()->SafeAreaPanels = {full};
    Step();
    EXPECT_EQ(full->AnchorMin(), (korvel::Vector2{0, 0}));
    EXPECT_EQ(full->AnchorMax(), (korvel::Vector2{1, 1}));
}

TEST_F(HelpersTest, ASlidingPanelHidesAfterAPauseAndComesBackOnATouch) {
    auto clock = std::make_shared<korvel::ManualClock>();
    korvel::Clock::Install(clock);
    auto* rect = Box("Panel", {0, 0}, {10, 10})->GetComponent<korvel::RectTransform>();
    rect->gameObject().AddComponent<SlidingButtonPanel>();
    // Moves the clock and the engine on together, 60 frames to the second, so run(60) ends inside
    // the 2.5 s pause and the next 180 frames reach 4 s, leaving time for the slide.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(1.0 / 60);
            Step();
        }
    };
    run(60);
    const float early = rect->AnchoredPosition().y;
    EXPECT_LT(early, 1) << "shown for the first 2.5 s";
    run(180);
    EXPECT_NEAR(rect->AnchoredPosition().y, 120, 1) << "eased out of view";
    Touches({{0, {10, 10}, {0, 0}, 0, 1, korvel::TouchPhase::Began}});
    // One second is enough to slide back and too short for another pause to run out.
    run(60);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0, 1);
}

} // namespace
} // namespace Korvel::testing
