/*
 * Steps a headless engine on a hand-driven clock and judges the key hint by its own state and by
 * the pixels of a screenshot. Start installs the clock, then adds the phone, the renderer, the
 * room's camera and the hint; Seconds moves the clock and the engine on together. The file
 * RoomKeysShown in the data folder decides whether a start shows the hint, so the second test
 * writes it before calling Start.
 */
#include "PhoneFixture.h"

#include "base/Clock.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "host/camera/CameraSystem.h"
#include "host/camera/RoomKeysHint.h"
#include "platform/Image.h"

#include <fstream>

namespace korvel::testing {
namespace {

/// Pixels of the lower half of the screen that are the panel's near-black, and that are text.
std::pair<int, int> PanelAndText(const Image& shot) {
    int panel = 0, text = 0;
    for (int y = shot.height / 2; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* p = shot.Row(y) + static_cast<std::size_t>(x) * 4;
            // The grey screen behind the panel is about 128 in each channel, so it counts neither
            // as panel nor as text, and a screen without the hint gives 0 and 0.
            panel += p[0] < 70 && p[1] < 70 && p[2] < 80 ? 1 : 0;
            text += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
        }
    }
    return {panel, text};
}

class RoomKeysHintTest : public PhoneTest {
public:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    const RoomKeysHint* hint = nullptr;
    RenderSystem* renderer = nullptr;

    void Start() {
        Clock::Install(clock);
        // The engine was made with the fixture, before this clock was installed, so its start has
        // to be taken again from the new clock.
        engine.Time().realStart = clock->MonotonicSeconds();
        MakePhone();
        auto added = RenderSystem::AddHeadless(engine, {540, 960});
        ASSERT_TRUE(added) << added.Error();
        renderer = *added;
        CameraSystem::Options room;
        room.samples = std::filesystem::path(KORVEL_SAMPLES) / "datasets" / "korvel-samples";
        const auto& cameras = engine.AddSystem<CameraSystem>(engine, phone, room);
        hint = &engine.AddSystem<RoomKeysHint>(*phone, cameras, folder / "data");
        // A grey screen behind it.
        auto* camera = engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::SolidColor;
        camera->BackgroundColor = Color{0.5f, 0.5f, 0.5f, 1};
    }

    void Seconds(double seconds) {
        // Adding a half rounds to the nearest frame, so a product just below a whole number loses
        // none: 0.5 seconds gives 30 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            clock->Advance(1.0 / 60);
            Step();
        }
    }
};

TEST_F(RoomKeysHintTest, ShowsTheKeysForAFewSecondsOnTheFirstStartAndWhenAsked) {
    Start();
    Seconds(1);
    ASSERT_TRUE(hint->Showing());
    const Image shot = renderer->Screenshot();
    // The picture is written only when the variable names a folder for it; the checks do not
    // depend on it.
    if (const char* shots = std::getenv("KORVEL_SHOTS")) {
        std::ofstream(std::filesystem::path(shots) / "room-keys.png", std::ios::binary)
            << *ImageCodec::EncodePng(shot);
    }
    const auto [panel, text] = PanelAndText(shot);
    // That is 81,000 of the 259,200 pixels in the lower half, a little under a third.
    EXPECT_GT(panel, 540 * 150) << "a dark panel over the lower screen";
    EXPECT_GT(text, 1500) << "with the keys written on it";
    // One second has already passed, so the full showing time on top of it ends well after the
    // hint should be gone.
    Seconds(RoomKeysHint::ShownSeconds);
    EXPECT_FALSE(hint->Showing());
    EXPECT_EQ(PanelAndText(renderer->Screenshot()), std::make_pair(0, 0));

    phone->Navigation().AskForKeys();
    Seconds(0.5);
    EXPECT_TRUE(hint->Showing()) << "F1 shows them again";
}

TEST_F(RoomKeysHintTest, ShowsNothingOnLaterStarts) {
    // The folder must be there first, since opening a file for writing does not create its folder.
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "data" / "RoomKeysShown") << "shown\n";
    Start();
    Seconds(1);
    EXPECT_FALSE(hint->Showing());
}

} // namespace
} // namespace korvel::testing
