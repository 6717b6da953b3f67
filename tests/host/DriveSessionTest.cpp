/*
 * Sends one-line text commands to a DriveSession inside the test process and checks both the JSON
 * answers and what happened in the engine. The fixture sets up a headless 540x960 renderer, a
 * stepped clock and a main camera that clears to red, then builds the session on them. Tests add
 * their own objects, probes or camera control and go through Run for each command.
 */
#include "PhoneFixture.h"

#include "base/Json.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Scene.h"
#include "host/AudioDevice.h"
#include "host/CameraControl.h"
#include "host/SteppedClock.h"
#include "host/drive/DriveSession.h"
#include "platform/Files.h"
#include "platform/PendingWork.h"
#include "platform/phone/Input.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

/// Counts the touches that end on its object's place on the screen.
class TapCounter final : public Component {
public:
    int taps = 0;
    Vector2 at{0};

protected:
    void OnUpdate(float) override {
        for (const Touch& touch : Input::Touches()) {
            // Counting the ended phase alone makes a press and its release one tap. The phase is
            // the sole condition, so the position is kept for the test to compare.
            if (touch.phase == TouchPhase::Ended) {
                ++taps;
                at = touch.position;
            }
        }
    }
};

class DriveSessionTest : public PhoneTest {
public:
    void SetUp() override {
        Phone& phone = MakePhone();
        RegisterRenderTypes(engine.Types());
        auto renderer = RenderSystem::AddHeadless(engine, {540, 960});
        // A fatal failure in SetUp keeps the test body from running, so no test meets a session
        // that was not created.
        ASSERT_TRUE(renderer) << renderer.Error();
        Clock::Install(clock);
        engine.Time().realStart = 0;
        // The session gets the same clock that was installed above, so both work on one time.
        session = std::make_unique<DriveSession>(engine, phone, *clock, audio);
        // The shot command takes its picture from here. The renderer is looked up when the picture
        // is taken, not when the function is set.
        session->captureScreen = [] { return Result<Image>(RenderSystem::Current()->Screenshot()); };

        GameObject* cameraObject = engine.GetScene().CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::SolidColor;
        // Full red and no green give the screenshot test exact bytes to look for, 255 and 0.
        camera->BackgroundColor = Color{1, 0, 0, 1};
    }

    Json Run(const std::string& line) {
        // An answer that does not parse becomes a null value.
        auto parsed = ParseJson(session->Execute(line), "answer");
        return parsed ? *parsed : Json();
    }

    std::shared_ptr<SteppedClock> clock = std::make_shared<SteppedClock>();
    AudioDevice audio{nullptr, false};
    // Declared last and so destroyed first, while the clock and the audio device it was built with
    // still exist.
    std::unique_ptr<DriveSession> session;
};

TEST_F(DriveSessionTest, ClicksAnObjectByNameWhereTheMainCameraShowsIt) {
    // Left of the centre and up, 5 units in front of the camera.
    GameObject* cube = Primitives::Create(PrimitiveType::Cube);
    cube->SetName("Target");
    cube->transform().SetPosition({-1, 1, 5});
    auto* counter = cube->AddComponent<TapCounter>();

    const Json dump = Run("dump");
    ASSERT_EQ(dump["ok"], true) << dump.dump();
    Json target;
    for (const Json& object : dump["objects"]) {
        if (object["name"] == "Target") {
            target = object;
        }
    }
    // The value stays null when no object has the name, so this also proves that the search found
    // one.
    ASSERT_TRUE(target.is_object());
    // The quotes are part of the searched text, so a longer component name that merely contains
    // this one does not match.
    EXPECT_THAT(target["components"].dump(), ::testing::HasSubstr("\"MeshRenderer\""));
    // A path dumps that object and what hangs under it.
    GameObject* part = Scene::Current().CreateObject("Part");
    part->transform().SetParent(&cube->transform(), false);
    const Json some = Run("dump Target");
    // The two are the target and its child. The first must equal the entry from the full dump, so
    // both forms of the command describe an object alike.
    ASSERT_EQ(some["objects"].size(), 2u) << some.dump();
    EXPECT_EQ(some["objects"][0], target);
    EXPECT_EQ(some["objects"][1]["path"], "Target/Part");
    const float x = target["screen"][0].get<float>(), y = target["screen"][1].get<float>();
    EXPECT_LT(x, 270) << "left of the centre";
    EXPECT_LT(y, 480) << "screenshot rows run from the top: above the centre is a smaller y";

    const Json click = Run("click Target");
    ASSERT_EQ(click["ok"], true) << click.dump();
    // The click runs the frames it needs: the touch has begun and ended by the time Run returns,
    // with no step in between.
    EXPECT_EQ(counter->taps, 1);
    EXPECT_NEAR(counter->at.x, x, 0.01);
    // Rows count down from 0 to 959 and the engine counts up from the bottom, so row 0 is y 959
    // and row y is 959 - y.
    EXPECT_NEAR(counter->at.y, 959 - y, 0.01) << "the touch lands in the engine's bottom-left space";

    // The same distance on the other side of the camera: the object still exists and has its name,
    // but can't be projected.
    cube->transform().SetPosition({0, 0, -5});
    const Json behind = Run("click Target");
    EXPECT_EQ(behind["ok"], false);
    EXPECT_THAT(behind.value("error", ""), ::testing::HasSubstr("no place on the screen"));
}

TEST_F(DriveSessionTest, ShotWritesTheScreenAsPng) {
    // A frame has to be drawn first so that there is a cleared picture to save.
    Run("step 1");
    const auto file = folder / "screen.png";
    const Json shot = Run("shot " + file.string());
    ASSERT_EQ(shot["ok"], true) << shot.dump();
    auto bytes = Files::ReadBytes(file);
    ASSERT_TRUE(bytes);
    auto image = ImageCodec::Decode(std::string(bytes->begin(), bytes->end()), "screen.png");
    ASSERT_TRUE(image) << image.Error();
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    EXPECT_EQ(image->Row(0)[0], 255) << "cleared to the camera's red";
    EXPECT_EQ(image->Row(0)[1], 0);

    EXPECT_EQ(Run("shot").value("error", ""), "shot wants a file name");
    // Nobody can create folders under /proc, not even root, so this write fails whatever rights
    // the test runs with.
    const Json unwritable = Run("shot /proc/no/such/screen.png");
    EXPECT_EQ(unwritable["ok"], false);
    EXPECT_THAT(unwritable.value("error", ""), ::testing::HasSubstr("shot: /proc/no/such"));
}

TEST_F(DriveSessionTest, SettleStepsUntilNothingIsPending) {
    int frames = 0;
    // Reports one pending item until five frames have been counted, then none.
    const int probe = PendingWork::AddProbe("model loads", [&] { return frames < 5 ? std::size_t{1} : 0; });
    struct Counter final : public Component {
        int* frames;
        void OnUpdate(float) override { ++*frames; }
    };
    // The pointer has no initial value, so it is set here before a frame can call OnUpdate.
    engine.GetScene().CreateObject("Counter")->AddComponent<Counter>()->frames = &frames;
    const Json settled = Run("settle");
    ASSERT_EQ(settled["ok"], true) << settled.dump();
    // The probe sees 0 to 4 as pending; the fifth frame raises the count to 5 and settle stops
    // there.
    EXPECT_EQ(settled["frames"], 5);
    // The probe refers to the local frame count, so it must go before that variable does.
    PendingWork::RemoveProbe(probe);
}

TEST_F(DriveSessionTest, CameraCommandsGoToTheRunningCameraSystem) {
    // Writes down accepted calls as text, so that their order and arguments can be compared at
    // once. A refused target returns before it is noted, which is why "look moon" is not among the
    // calls.
    struct Room final : public CameraControl {
        std::vector<std::string> calls;
        Status SetSource(std::string_view source) override {
            calls.push_back("source " + std::string(source));
            return {};
        }
        Status Look(std::string_view target) override {
            if (target != "poster") {
                return Failure{"no target called " + std::string(target)};
            }
            calls.push_back("look " + std::string(target));
            return {};
        }
    } room;
    CameraControl::Register(&room);
    EXPECT_EQ(Run("camera room")["ok"], true);
    EXPECT_EQ(Run("look poster")["ok"], true);
    EXPECT_EQ(Run("look moon").value("error", ""), "no target called moon");
    EXPECT_THAT(room.calls, ::testing::ElementsAre("source room", "look poster"));
    // The registry was given the address of a local object, so it is taken out before the test
    // ends. The same command that worked above must then fail.
    CameraControl::Unregister(&room);
    EXPECT_EQ(Run("camera room")["ok"], false);
}

} // namespace
} // namespace korvel::testing
