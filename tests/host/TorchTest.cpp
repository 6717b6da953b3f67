/*
 * Checks the torch and its button against the simulated camera's state, which the tests switch
 * between having a flash and having none. The flag is set before Torch::Init or before the button
 * is added, as these are the moments at which support is decided.
 */
#include "PhoneFixture.h"

#include "core/camera/Torch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/phone/CameraDevice.h"
#include "ui/scanning/TorchButton.h"

namespace korvel::testing {
namespace {

using Korvel::Torch;

TEST_F(PhoneTest, TheTorchIsFoundOnlyOnACameraWithAFlashAndFollowsTheRequests) {
    MakePhone();
    CameraDevice::State().hasTorch = false;
    Torch::Init();
    EXPECT_FALSE(Torch::DeviceSupported());

    CameraDevice::State().hasTorch = true;
    // The flag has changed since the first Init, so the torch has to look at the camera again.
    Torch::Init();
    ASSERT_TRUE(Torch::DeviceSupported());
    // The returned value is the new state: true for the first toggle, false for the second.
    EXPECT_TRUE(Torch::ToggleTorch());
    EXPECT_TRUE(CameraDevice::TorchOn()) << "the camera's flash is on";
    EXPECT_FALSE(Torch::ToggleTorch());
    EXPECT_FALSE(Torch::IsOn());
    EXPECT_FALSE(CameraDevice::TorchOn());
}

TEST_F(PhoneTest, TheTorchButtonShowsOnlyOnAPhoneWithATorchAndSwitchesItAtEachTap) {
    MakePhone();
    Scene& scene = engine.GetScene();
    CameraDevice::State().hasTorch = false;
    GameObject* without = scene.CreateObject("Torch");
    without->AddComponent<Korvel::TorchButton>();
    // No frame has run, so the button must hide its object while it is being added.
    EXPECT_FALSE(without->ActiveSelf()) << "no flashlight, no button";

    CameraDevice::State().hasTorch = true;
    GameObject* with = scene.CreateObject("Torch");
    GameObject* on = scene.CreateObject("On", &with->transform());
    GameObject* off = scene.CreateObject("Off", &with->transform());
    auto* button = with->AddComponent<Korvel::TorchButton>();
    ASSERT_TRUE(with->ActiveSelf());
    // The icons are set after the component was added, so the button has to use them at the tap,
    // not when it is created.
    button->onIcon = on;
    button->offIcon = off;
    // The third tap shows that the switch works again after a full on and off; at each tap exactly
    // one icon is active.
    for (const bool expected : {true, false, true}) {
        button->OnClick();
        EXPECT_EQ(CameraDevice::TorchOn(), expected);
        EXPECT_EQ(on->ActiveSelf(), expected);
        EXPECT_EQ(off->ActiveSelf(), !expected);
    }
}

} // namespace
} // namespace korvel::testing
