#include "PhoneFixture.h"

#include "core/camera/Torch.h"
#include "platform/phone/CameraDevice.h"

namespace korvel::testing {
namespace {

using Korvel::Torch;

TEST_F(PhoneTest, TheTorchIsFoundOnlyOnACameraWithAFlashAndFollowsTheRequests) {
    MakePhone();
    CameraDevice::State().hasTorch = false;
    Torch::Init();
    EXPECT_FALSE(Torch::DeviceSupported());

    CameraDevice::State().hasTorch = true;
    Torch::Init();
    ASSERT_TRUE(Torch::DeviceSupported());
    EXPECT_TRUE(Torch::ToggleTorch());
    EXPECT_TRUE(CameraDevice::TorchOn()) << "the camera's flash is on";
    EXPECT_FALSE(Torch::ToggleTorch());
    EXPECT_FALSE(Torch::IsOn());
    EXPECT_FALSE(CameraDevice::TorchOn());
}

} // namespace
} // namespace korvel::testing
