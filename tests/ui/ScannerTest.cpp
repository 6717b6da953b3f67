/*
 * Runs the scanner view inside the full menu and checks when its controls show and hide. Time
 * passes in frames through Seconds, which gives the bars and rings room to finish moving before
 * they are measured. A click starts the bars' countdown, a capture state switches controls off at
 * once, and the rings' visibility decides whether the button back to scanning shows.
 */
#include "engine/gui/core/RectTransform.h"
#include "ui/MenuFixture.h"
#include "ui/scanning/ScanningAnimation.h"
#include "ui/scanning/ScanningUIView.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

class ScannerTest : public MenuTest {
public:
    ScanningUIView& Scanner() { return *menu->ScanningView; }
    // The path runs from the scanner's own transform and has to name an existing control; hidden
    // ones are found too.
    korvel::GameObject& Control(std::string_view path) {
        return Scanner().transform().Find(path)->gameObject();
    }
    // Counts 60 frames to a second and cuts off a part of a frame: 0.99 gives 59 frames, not 60.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60)); }
};

TEST_F(ScannerTest, BarsHideOnlyAfterAClickAndComeBackOnTheNextClick) {
    Seconds(10);
    EXPECT_FLOAT_EQ(Scanner().bottomScalableParent->OffsetMin().y, 0) << "before any click the bars stay";

    // The dashboard opens; Back returns to the scanner, whose bars now count down.
    ASSERT_TRUE(TapControl("Dashboard"));
    Back();
    Seconds(3);
    EXPECT_FLOAT_EQ(Scanner().BarsShown(), 1);
    EXPECT_FLOAT_EQ(Scanner().bottomScalableParent->OffsetMin().y, 0) << "no jump on the first click";
    // A finger held on the screen keeps them up.
    Touches({{0, {270, 480}, {0, 0}, 0, 1, korvel::TouchPhase::Stationary}});
    // By now 3 + 4 = 7 s have passed since the click, more than the 6 s the bars last, so they are
    // still up because the touch restarted the count.
    Seconds(4);
    EXPECT_FLOAT_EQ(Scanner().BarsShown(), 1);
    Seconds(3);
    EXPECT_FLOAT_EQ(Scanner().BarsShown(), 0) << "6 s after the last touch";
    EXPECT_FLOAT_EQ(Scanner().bottomScalableParent->OffsetMin().y, -500);
    EXPECT_FLOAT_EQ(Scanner().topScalableParent->OffsetMax().y, 500);
    EXPECT_FLOAT_EQ(Scanner().showUIButton->transform().LocalScale().x, 1);

    ASSERT_TRUE(TapControl("ShowControls"));
    Seconds(1);
    EXPECT_FLOAT_EQ(Scanner().BarsShown(), 1);
    EXPECT_FLOAT_EQ(Scanner().showUIButton->transform().LocalScale().x, 0);
}

TEST_F(ScannerTest, TheCaptureStateHidesTheControls) {
    Scanner().SetState(ScanningUIView::State::TakingPhoto);
    EXPECT_FALSE(Control("BottomBar/Capture").ActiveSelf());
    EXPECT_FALSE(Control("TopBar").ActiveSelf());
    // ActiveSelf reads an object's own flag, so the button was switched off itself and not just
    // hidden with its parent bar.
    EXPECT_FALSE(Control("TopBar/Dashboard").ActiveSelf());
    EXPECT_EQ(Scanner().PreviousState(), ScanningUIView::State::Scanning);
    Scanner().SetState(static_cast<ScanningUIView::State>(7));
    EXPECT_TRUE(Control("BottomBar/Capture").ActiveSelf()) << "an unknown state counts as Scanning";
    EXPECT_TRUE(Control("TopBar").ActiveSelf());
    EXPECT_FALSE(Control("BottomBar/PhotoMode").ActiveSelf()) << "no video recording: no photo/video switch";
}

TEST_F(ScannerTest, TheRingsShrinkAwayWhileATargetIsTrackedAndTheBackButtonShows) {
    ScanningAnimation& rings = *Scanner().scanningAnimation;
    // On the 540 x 960 phone this is 1 / (0.5625 + 0.5), about 0.941.
    EXPECT_NEAR(rings.MaxScale(), 1 / (540.0f / 960 + 0.5f), 1e-4);
    korvel::GameObject& back = Control("BackToScanning");
    EXPECT_FALSE(back.ActiveSelf());
    rings.SetVisible(false);
    Seconds(1);
    EXPECT_FLOAT_EQ(rings.CurrentScale(), 0);
    EXPECT_TRUE(back.ActiveSelf());
    EXPECT_EQ(TextAt(back, "Text"), "Back to scanning");
    rings.HideForScreenshot(true);
    EXPECT_FALSE(back.ActiveSelf());
    // The screenshot hides the button for its duration: with the rings still away, it returns
    // afterwards.
    rings.HideForScreenshot(false);
    EXPECT_TRUE(back.ActiveSelf());

    rings.SetVisible(true);
    Seconds(1);
    EXPECT_FLOAT_EQ(rings.CurrentScale(), rings.MaxScale());
    EXPECT_NEAR(rings.GetComponent<korvel::RectTransform>()->AnchoredPosition().x, 0, 0.01f)
        << "back in the centre";
    EXPECT_FALSE(back.ActiveSelf());
}

} // namespace
} // namespace Korvel::testing
