/*
 * Checks what a tap on a UIButton broadcasts and how rotating buttons follow the device. Each test
 * builds its buttons with AddButton, changes the shared sensor state through Turn, then reads the
 * transform or the clicks that the fixture recorded. A ScreenOrientationHandler in the scene is
 * what carries the sensor state to the buttons, so the rotation tests differ mainly in whether and
 * when one is there.
 */
#include "engine/gui/controls/Button.h"
#include "platform/phone/MotionSensors.h"
#include "widgets/ScreenOrientationHandler.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using korvel::DeviceOrientation;

class ButtonsTest : public WidgetTest {
public:
    // The image and the Button go on before the UIButton, so both are already on the object when
    // it is added. Buttons made here share one place on the screen, so a test that taps should add
    // just one.
    UIButton* AddButton(const char* name, UIButton::ActionType action, bool rotating = false) {
        korvel::GameObject* object = Box(name, {100, 100}, {80, 80});
        object->AddComponent<korvel::UiImage>();
        object->AddComponent<korvel::Button>();
        auto* button = object->AddComponent<UIButton>();
        button->Action = action;
        button->RotateWithScreen = rotating;
        return button;
    }
    // Setting the state alone reports nothing; the frame that follows lets the handler see it.
    void Turn(DeviceOrientation orientation) {
        korvel::MotionSensors::State().orientation = orientation;
        Step();
    }
    float RotationZ(const UIButton& button) { return button.transform().LocalEulerAngles().z; }
};

TEST_F(ButtonsTest, ATapBroadcastsTheSenderAndItsAction) {
    UIButton* button = AddButton("Gallery", UIButton::ActionType::Gallery);
    Step();
    ASSERT_TRUE(TapControl("Gallery"));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].sender, button);
    EXPECT_EQ(clicks[0].action, UIButton::ActionType::Gallery);
    EXPECT_TRUE(clicks[0].args.empty());
    EXPECT_EQ(UIButton::Buttons().size(), 1u);
    // The list of buttons is static, so a destroyed button has to leave it, or the count of 1
    // above would fail after an earlier test.
    scene.Destroy(&button->gameObject());
    Step();
    EXPECT_TRUE(UIButton::Buttons().empty());
}

TEST_F(ButtonsTest, RotatingButtonsFollowTheDeviceOnlyWhileRotationsAreAllowed) {
    scene.CreateObject("Root")->AddComponent<ScreenOrientationHandler>();
    UIButton* rotating = AddButton("Torch", UIButton::ActionType::Torch, true);
    UIButton* fixed = AddButton("Plain", UIButton::ActionType::None);
    Step();
    struct Case {
        DeviceOrientation orientation;
        float z;
    };
    // The order matters: FaceUp has no angle of its own and keeps the 270 of the LandscapeLeft
    // before it.
    for (const Case& c :
         {Case{DeviceOrientation::LandscapeLeft, 270}, Case{DeviceOrientation::FaceUp, 270},
          Case{DeviceOrientation::LandscapeRight, 90}, Case{DeviceOrientation::PortraitUpsideDown, 180},
          Case{DeviceOrientation::Portrait, 0}}) {
        Turn(c.orientation);
        EXPECT_NEAR(RotationZ(*rotating), c.z, 0.01f) << static_cast<int>(c.orientation);
        EXPECT_NEAR(RotationZ(*fixed), 0, 0.01f);
    }

    Turn(DeviceOrientation::LandscapeLeft);
    // The button stands at 270 here, and no frame runs before the check, so the return to 0 must
    // happen inside this call.
    UIButton::SetAllowRotations(false);
    EXPECT_NEAR(RotationZ(*rotating), 0, 0.01f) << "turned back at once";
    Turn(DeviceOrientation::LandscapeRight);
    EXPECT_NEAR(RotationZ(*rotating), 0, 0.01f) << "no turning while forbidden";
    UIButton::SetAllowRotations(true);
    EXPECT_NEAR(RotationZ(*rotating), 0, 0.01f) << "until the next device rotation";
    Turn(DeviceOrientation::LandscapeLeft);
    EXPECT_NEAR(RotationZ(*rotating), 270, 0.01f);
}

TEST_F(ButtonsTest, WithoutAnOrientationHandlerARotatingButtonNeverTurns) {
    UIButton* rotating = AddButton("Torch", UIButton::ActionType::Torch, true);
    Step();
    Turn(DeviceOrientation::LandscapeLeft);
    EXPECT_NEAR(RotationZ(*rotating), 0, 0.01f);
}

TEST_F(ButtonsTest, TheOrientationHandlerReportsEachChangeOnce) {
    auto* handler = scene.CreateObject("Root")->AddComponent<ScreenOrientationHandler>();
    std::vector<DeviceOrientation> reported;
    // Four turns give three reports: the first Portrait counts as a change, its repeat does not,
    // and FaceUp is reported although it turns no button.
    handler->DeviceOrientationChanged.Subscribe([&](DeviceOrientation o) { reported.push_back(o); });
    Turn(DeviceOrientation::Portrait);
    Turn(DeviceOrientation::Portrait);
    Turn(DeviceOrientation::LandscapeLeft);
    Turn(DeviceOrientation::FaceUp);
    EXPECT_EQ(reported,
              (std::vector<DeviceOrientation>{DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft,
                                              DeviceOrientation::FaceUp}));
}

} // namespace
} // namespace Korvel::testing
