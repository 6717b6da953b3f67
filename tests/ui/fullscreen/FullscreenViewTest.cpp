/*
 * Checks the fullscreen view's zoom, pan, rotation and choice of shader. The fixture instantiates
 * the view from its prefab under the scanning view and shows it, since gestures act on it only
 * while it is shown. Gestures are raised on the touch controller's shared events, and the result
 * is read from the background's offsets; orientation and material are read from the image.
 */
#include "client/Config.h"
#include "core/touch/TouchController.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/RawImage.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Screen.h"
#include "ui/MenuFixture.h"
#include "ui/fullscreen/FullscreenUIView.h"
#include "ui/scanning/ScanningUIView.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

class FullscreenViewTest : public MenuTest {
public:
    FullscreenUIView* view = nullptr;

    // Fatal assertions return from the function they are in and cannot be used in a constructor,
    // hence the recorded failure and the plain return.
    FullscreenViewTest() {
        auto made = korvel::Resources::Instantiate(Config::FullscreenVideoUIViewResourcePath,
                                                   &menu->ScanningView->transform());
        if (!made) {
            ADD_FAILURE() << made.Error();
            return;
        }
        view = (*made)->GetComponent<FullscreenUIView>();
        view->Show();
        Step();
    }
    // Offsets of zero mean that the background's edges lie on the screen's. A positive OffsetMax
    // or a negative OffsetMin reaches beyond it.
    korvel::RectTransform& Rect() { return *view->background->GetComponent<korvel::RectTransform>(); }
};

// Gestures build on one another here: the drag starts from the offsets the 1.2 pinch left, and the
// last check from those the drag left.
TEST_F(FullscreenViewTest, ZoomAndPanNeverUncoverTheScreen) {
    ASSERT_TRUE(view->IsShown());
    Touch::TouchController::Pinched().Raise(0.8f);
    EXPECT_EQ(Rect().OffsetMax(), korvel::Vector2(0)) << "pinching in on an unzoomed view";
    EXPECT_EQ(Rect().OffsetMin(), korvel::Vector2(0));

    Touch::TouchController::Pinched().Raise(1.2f);
    EXPECT_NEAR(Rect().OffsetMax().x, 200, 1e-3);
    EXPECT_NEAR(Rect().OffsetMin().y, -200, 1e-3);

    // A drag further than the margin stops at the edge.
    Touch::TouchController::DoubleDragged().Raise({350, -50}, {0, 0});
    // Each offset takes the drag and is limited on its own. The left one would become -200 + 350 =
    // 150, inside the screen, and is held at 0; the right one becomes 200 + 350 = 550. Vertically
    // nothing is limited: -200 - 50 = -250 and 200 - 50 = 150.
    EXPECT_NEAR(Rect().OffsetMin().x, 0, 1e-3) << "the left edge stays at the screen's";
    EXPECT_NEAR(Rect().OffsetMax().x, 550, 1e-3);
    EXPECT_NEAR(Rect().OffsetMin().y, -250, 1e-3);
    EXPECT_NEAR(Rect().OffsetMax().y, 150, 1e-3);

    view->Hide();
    // The event names no view, so a hidden one has to leave it without effect.
    Touch::TouchController::Pinched().Raise(2.0f);
    EXPECT_NEAR(Rect().OffsetMax().x, 550, 1e-3) << "a hidden view does not zoom";
}

// The expected scale is the smaller of the content's aspect and the screen's height over its
// width, 960 / 540 = 1.778. 4:3 content gives 1.333 and stays below that; 21:9 gives 2.333 and is
// held at 1.778.
TEST_F(FullscreenViewTest, LandscapeTurnsAQuarterAndScalesByTheAspects) {
    // The 540 x 960 screen's aspect is 0.5625.
    struct Case {
        float aspect;
        float scale;
    };
    for (const Case& c : {Case{4.0f / 3, 4.0f / 3}, Case{21.0f / 9, 960.0f / 540}}) {
        view->SetAspectRatio(c.aspect);
        view->SetScreenOrientation(FullscreenOrientation::Landscape);
        EXPECT_NEAR(view->image->transform().LocalScale().x, c.scale, 1e-4) << c.aspect;
        // 270 degrees is a quarter turn the negative way.
        EXPECT_NEAR(view->image->transform().EulerAngles().z, 270, 1e-3) << c.aspect;
    }
    view->SetScreenOrientation(FullscreenOrientation::Portrait);
    EXPECT_NEAR(view->image->transform().LocalScale().x, 1, 1e-6);
    EXPECT_NEAR(view->image->transform().EulerAngles().z, 0, 1e-3);

    korvel::Screen::State().displayCount = 2;
    view->SetScreenOrientation(FullscreenOrientation::Landscape);
    EXPECT_NEAR(view->image->transform().EulerAngles().z, 0, 1e-3) << "a second display keeps it upright";
    // The screen state is shared, so the count is put back to one.
    korvel::Screen::State().displayCount = 1;
}

TEST_F(FullscreenViewTest, TheImageTakesTheUiCounterpartOfTheContentsShader) {
    const auto before = view->image->Material;
    korvel::Material standard("Standard");
    view->SetImageShader(&standard);
    EXPECT_EQ(view->image->Material, before) << "no UI counterpart: unchanged";

    // The counterpart's name is not always "UI" plus the content's: "UnlitAlphaCutout" becomes
    // "UIAlphaCutout".
    for (const auto& [content, ui] : {std::pair<const char*, const char*>{"Unlit", "UIUnlit"},
                                      {"UnlitAlphaCutout", "UIAlphaCutout"},
                                      {"GreenScreen", "UIGreenScreen"}}) {
        korvel::Material material(content);
        material.SetColor("_Color", {1, 0, 0, 1});
        view->SetImageShader(&material);
        ASSERT_NE(view->image->Material, nullptr) << content;
        EXPECT_EQ(view->image->Material->GetShader()->Name(), ui);
        EXPECT_EQ(view->image->Material->GetColor("_Color"), (korvel::Color{1, 0, 0, 1})) << "copied";
    }
}

} // namespace
} // namespace Korvel::testing
