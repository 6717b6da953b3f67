#include "ui/capture/ScreenCapture.h"
#include "engine/render/RenderFixture.h"
#include "platform/phone/Screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace Korvel::testing {
namespace {

struct TargetScreen {
    int width, height;
};

/// A target pictured alone: the camera's next drawing is read back as the centred square of the
/// screen, whichever way the screen is longer.
class TargetCaptureTest : public korvel::testing::RenderTest,
                          public ::testing::WithParamInterface<TargetScreen> {
public:
    TargetCaptureTest() : RenderTest({GetParam().width, GetParam().height}) {
        korvel::Screen::State().width = GetParam().width;
        korvel::Screen::State().height = GetParam().height;
        camera->FieldOfView = 100;
        camera->BackgroundColor = korvel::Color(0, 0, 1, 1);
    }
};

TEST_P(TargetCaptureTest, FitsTheTargetBeforeTheCameraAndReadsTheCentredSquare) {
    const int width = GetParam().width;
    const int height = GetParam().height;
    // Scaled up and far off: the capture brings it before the camera at unit size.
    korvel::GameObject* target = Quad(korvel::Color(1, 0, 0, 1), {0.1f, 0.05f, 30}, 4);
    auto* capture = camera->gameObject().AddComponent<ScreenCapture>();
    std::vector<std::shared_ptr<korvel::Texture2D>> captured;
    capture->TargetCaptured.Subscribe(
        [&](std::shared_ptr<korvel::Texture2D> texture) { captured.push_back(texture); });

    capture->ScreenCaptureTarget(*target);
    EXPECT_EQ(&target->transform().Parent()->gameObject(), &camera->gameObject());
    // At local scale 1 the quad's bounds (1 x 1 x 0 about (0.1, 0.05, 0)) fit a unit half-diagonal.
    const float scale = std::sqrt(2.0f);
    EXPECT_NEAR(target->transform().LocalScale().x, scale, 1e-4f);
    EXPECT_NEAR(target->transform().LocalPosition().x, 0.1f * scale, 1e-4f);
    EXPECT_NEAR(target->transform().LocalPosition().y, -0.05f * scale, 1e-4f);
    EXPECT_FLOAT_EQ(target->transform().LocalPosition().z, 1.5f);
    EXPECT_TRUE(captured.empty()) << "the picture waits for the camera's drawing";

    const korvel::Image screen = Draw();
    ASSERT_EQ(captured.size(), 1u);
    const korvel::Texture2D& picture = *captured.front();
    const int side = std::min(width, height);
    EXPECT_EQ(picture.Width(), side);
    EXPECT_EQ(picture.Height(), side);
    EXPECT_EQ(picture.Format(), korvel::TextureFormat::RGB24);
    EXPECT_EQ(picture.MipmapCount(), 1);
    // Pixel for pixel the middle square of the screen (screenshot rows run from the top).
    const int left = (width - side) / 2;
    const int bottom = (height - side) / 2;
    int differing = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* shown =
                screen.pixels.data() +
                (static_cast<std::size_t>(height - 1 - (bottom + y)) * width + left + x) * 4;
            const korvel::Color32 read = picture.GetPixel32(x, y);
            differing += read.r != shown[0] || read.g != shown[1] || read.b != shown[2] || read.a != 255;
        }
    }
    EXPECT_EQ(differing, 0);
    // The target sits in the middle, the background shows around it.
    EXPECT_GT(picture.GetPixel32(side / 2, side / 2).r, 200);
    EXPECT_GT(picture.GetPixel32(0, 0).b, 200);

    Draw();
    EXPECT_EQ(captured.size(), 1u) << "one capture, one picture";
}

INSTANTIATE_TEST_SUITE_P(Screens, TargetCaptureTest,
                         ::testing::Values(TargetScreen{40, 80}, TargetScreen{80, 40}));

} // namespace
} // namespace Korvel::testing
