/*
 * Checks how the camera handler picks a focus mode from those the device offers, and what taps do
 * afterwards. A shared helper sets the modes, starts a session and raises two taps, and each test
 * then reads the simulated camera's state.
 */
#include "CoreFixture.h"

#include "core/camera/CameraFocusHandler.h"
#include "core/touch/TouchController.h"
#include "engine/physics/Collider.h"
#include "platform/phone/CameraDevice.h"

namespace Korvel::testing {
namespace {

using korvel::FocusMode;

class CameraFocusTest : public CoreTest {
public:
    /// The camera offers `modes`; tracking starts; then a tap on nothing and one on content.
    CameraFocusHandler* StartWith(std::vector<FocusMode> modes) {
        // Set before the handler exists and tracking starts, so the handler cannot meet an older
        // list of modes.
        korvel::CameraDevice::State().focusModes = std::move(modes);
        auto* handler = engine.GetScene().CreateObject("ARCamera")->AddComponent<CameraFocusHandler>();
        StartSession();
        // A hit without a collider stands for a tap that met nothing.
        korvel::RaycastHit onNothing;
        Touch::TouchController::Tapped().Raise({1, 1}, onNothing);
        korvel::RaycastHit onContent;
        onContent.collider = engine.GetScene().CreateObject("Content")->AddComponent<korvel::BoxCollider>();
        Touch::TouchController::Tapped().Raise({1, 1}, onContent);
        return handler;
    }
};

TEST_F(CameraFocusTest, TheCameraFocusesContinuouslyOnceTrackingStarts) {
    CameraFocusHandler* handler =
        StartWith({FocusMode::Normal, FocusMode::TriggerAuto, FocusMode::ContinuousAuto});
    EXPECT_EQ(korvel::CameraDevice::GetFocusMode(), FocusMode::ContinuousAuto);
    EXPECT_TRUE(handler->ContinuousSupported());
    // Both taps have been raised by now, including the one on content, yet no single focus run was
    // started.
    EXPECT_EQ(korvel::CameraDevice::State().autofocusRuns, 0) << "taps need not focus";
}

TEST_F(CameraFocusTest, WhereItCannotATapOnContentFocusesOnce) {
    CameraFocusHandler* handler = StartWith({FocusMode::Normal, FocusMode::TriggerAuto});
    EXPECT_FALSE(handler->ContinuousSupported());
    // Two taps but one run, so the tap without a collider was ignored.
    EXPECT_EQ(korvel::CameraDevice::State().autofocusRuns, 1) << "only the tap on content";
}

} // namespace
} // namespace Korvel::testing
