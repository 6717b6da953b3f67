/*
 * Opens a real window on a private X server, sends it mouse and key input from outside, and checks
 * what reaches the app and what is drawn. Input travels through the X server and the window to the
 * host, which passes it on in RunFrame, so the waits run frames while they poll. Both tests set
 * DISPLAY before making the host. The host and the engine live in an inner block, so that they are
 * gone before SDL_Quit, and the server is stopped last.
 */
#include "FakeInput.h"
#include "Process.h"

#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTypes.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/gui/events/Raycasters.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "host/Host.h"
#include "host/camera/CameraSystem.h"
#include "host/camera/RoomKeysHint.h"
#include "host/camera/VirtualRoom.h"
#include "host/sdl/Display.h"
#include "host/sdl/Window.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Input.h"

#include <SDL.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <poll.h>

#include <cstdlib>

namespace korvel::testing {
namespace {

/// A private X server, started with -displayfd so that it says when it is ready and on which
/// display; killed when dropped.
class VirtualDisplay {
public:
    // Blocks until the server has told its display number. If the pipe, the start or the answer
    // fails, `name` stays empty, which is what the tests check.
    VirtualDisplay() {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The pipe's write end becomes descriptor 3 of the server, the number passed with
        // -displayfd. The server picks a free display itself, so runs side by side do not collide.
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // 1024 by 1100 leaves room for the 540 x 960 screen at full size.
        std::vector<std::string> args{"Xvfb", "-displayfd",   "3",         "-screen",
                                      "0",    "1024x1100x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        // Unlike Process, this searches PATH for the program.
        if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // With our copy of the write end closed, a server that dies early ends the read at once;
        // otherwise the poll would last its full 10 seconds.
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        // Reads one byte at a time up to the line's end, so an answer of 99 and a newline gives
        // the name :99. The 10 seconds apply to each byte. When the start failed, nothing is read.
        while (pid > 0 && poll(&wait, 1, 10'000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(ready[0]);
        if (!number.empty()) {
            name = ":" + number;
        }
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            // The termination signal lets the server remove its lock file and socket, and the wait
            // leaves no zombie behind.
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string name;

private:
    pid_t pid = -1;
};

/// As in korvel: a host with a real window whose renderer draws for `engine` at 540 x 960. The
/// host must outlive the engine.
std::unique_ptr<Host> WindowedHost(Engine& engine, const std::filesystem::path& data) {
    HostOptions options;
    options.phone.dataFolder = data;
    options.listenForLinks = false;
    auto created = Host::Create(engine, std::move(options));
    EXPECT_TRUE(created) << created.Error();
    if (!created) {
        return nullptr;
    }
    std::unique_ptr<Host> host = std::move(*created);
    // The renderer below takes the window's surface, so a host without a window would be of no use
    // here.
    EXPECT_FALSE(host->Headless());
    engine.AddSystem<RenderSystem>(host->TakeRenderSurface(), Vector2Int(540, 960));
    return host;
}

TEST(WindowClickTest, AClickInTheWindowPressesTheButtonUnderIt) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.name.c_str(), 1);
    // SDL could otherwise open its window in the user's Wayland session instead of on the private
    // display.
    unsetenv("WAYLAND_DISPLAY");
    ASSERT_EQ(NoDisplayReason(), "");

    TemporaryFolder folder;
    {
        // Locals are destroyed in reverse order, so declaring the host first makes it outlive the
        // engine. It is filled in later because making it needs the engine.
        std::unique_ptr<Host> host;
        Engine engine;
        host = WindowedHost(engine, folder / "data");
        ASSERT_TRUE(host);
        GameObject* cameraObject = engine.GetScene().CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::SolidColor;
        camera->BackgroundColor = Color{0, 0.5f, 1, 1};
        // A real button of the UI toolkit in the middle of the 540 x 960 screen, pure red.
        RegisterGuiTypes(engine.Types());
        engine.AddSystem<GuiSystem>();
        GameObject* canvasObject = engine.GetScene().CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        engine.GetScene().CreateObject("EventSystem")->AddComponent<EventSystem>();
        GameObject* face = engine.GetScene().CreateObject("Button", &canvasObject->transform());
        auto* rect = face->AddComponent<RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({100, 100});
        face->AddComponent<UiImage>()->Color = Color{1, 0, 0, 1};
        auto* button = face->AddComponent<Button>();
        // Without a fade the tint changes at once, so the pixel read at the end is not caught
        // halfway between two colours.
        button->Colors.FadeDuration = 0;
        button->Colors.PressedColor = Color{1, 1, 1, 1};
        int clicks = 0;
        button->OnClick.Subscribe(face, [&] { ++clicks; });
        Vector2 lastTouch{0};
        // Also keeps the position of the touch, since the list no longer holds it after the
        // release.
        auto touched = [&] {
            for (const Touch& touch : Input::Touches()) {
                lastTouch = touch.position;
            }
            return !Input::Touches().empty();
        };

        auto runUntil = [&](auto condition) {
            return WaitFor(
                [&] {
                    host->RunFrame();
                    return condition();
                },
                10);
        };
        SDL_Window* window = host->GetWindow()->Handle();
        ASSERT_TRUE(runUntil([&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0; }));
        // Gives the new window some frames to settle before its position and size are read and
        // input is sent.
        for (int i = 0; i < 10; ++i) {
            host->RunFrame();
        }

        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        FakeInput mouse(display.name);
        ASSERT_TRUE(mouse.Connected());
        mouse.MoveTo(x + width / 2, y + height / 2);
        mouse.Button(true);
        // Frames run between the press and the release, so the app sees the touch as held before
        // it ends.
        EXPECT_TRUE(runUntil(touched)) << "the press reached the app as a touch";
        mouse.Button(false);
        EXPECT_TRUE(runUntil([&] { return clicks > 0; })) << "the release clicked the button";
        EXPECT_EQ(clicks, 1);
        const float scale = host->GetWindow()->Scale();
        // The window's middle is 540 / 2 = 270 and 960 / 2 = 480 in screen units at any scale. The
        // tolerance is two window pixels: at a scale of 0.5 that is 4 units.
        EXPECT_NEAR(lastTouch.x, 270, 2 / scale);
        EXPECT_NEAR(lastTouch.y, 480, 2 / scale) << "screen space starts at the bottom-left";

        for (int i = 0; i < 5; ++i) {
            host->RunFrame();
        }
        // The pixel holds red, green and blue in its three low bytes, from high to low, which is
        // how the shifts below take it apart.
        const unsigned long shown = mouse.PixelAt(x + width / 2, y + height / 2);
        // Red, in its highlighted tint while the pointer is over it.
        EXPECT_GT(shown >> 16, 200u) << "the button is drawn in the window";
        EXPECT_EQ((shown >> 8) & 0xff, 0u);
        // An eighth of the height is 120 of 960 rows from the top, well clear of the button, which
        // spans rows 430 to 530. The clear colour's green of 0.5 comes out near 128.
        const unsigned long around = mouse.PixelAt(x + width / 2, y + height / 8);
        EXPECT_NEAR(static_cast<double>((around >> 8) & 0xff), 128, 2)
            << "the camera's clear colour around it";
        EXPECT_EQ(around & 0xff, 255u);
    }
    // Comes after the block, when the window is closed, and while the X server is still running.
    SDL_Quit();
}

/// The room's keys in a real window: W walks, a number glides to a target, the right mouse button
/// held turns the view, and the keys are shown on the first start and again with F1.
TEST(WindowClickTest, TheRoomsKeysMoveThePhoneThroughTheRoom) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.name.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    TemporaryFolder folder;
    {
        std::unique_ptr<Host> host;
        Engine engine;
        host = WindowedHost(engine, folder / "data");
        ASSERT_TRUE(host);
        CameraSystem::Options room;
        room.samples = std::filesystem::path(KORVEL_SAMPLES) / "datasets" / "korvel-samples";
        auto& cameras = engine.AddSystem<CameraSystem>(engine, &host->GetPhone(), room);
        const auto& hint = engine.AddSystem<RoomKeysHint>(host->GetPhone(), cameras, folder / "data");

        auto runUntil = [&](auto condition, double seconds = 10) {
            return WaitFor(
                [&] {
                    host->RunFrame();
                    return condition();
                },
                seconds);
        };
        SDL_Window* window = host->GetWindow()->Handle();
        ASSERT_TRUE(runUntil([&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0; }));
        EXPECT_TRUE(hint.Showing()) << "the keys are shown on the first start";
        // The file is there while the hint is still showing, so it is written when the hint
        // appears and not when it goes.
        EXPECT_TRUE(std::filesystem::exists(folder / "data" / "RoomKeysShown"));

        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        FakeInput input(display.name);
        ASSERT_TRUE(input.Connected());
        input.MoveTo(x + width / 2, y + height / 2);
        // The X server sends keys to the window that has the focus, so a key pressed earlier could
        // be lost.
        ASSERT_TRUE(runUntil([&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; }));

        const ArPose start = cameras.RoomPose();
        // The product drops the vertical part before the length is made 1: a view along (0, -0.6,
        // 0.8) becomes (0, 0, 0.8) and then (0, 0, 1). Looking up or down thus does not change
        // what counts as ahead.
        const Vector3 ahead = glm::normalize(Vector3(start.rotation * Vector3(0, 0, 1)) * Vector3(1, 0, 1));
        input.Key("w", true);
        EXPECT_TRUE(runUntil([&] {
            // The dot product counts only the way made along `ahead`, so a walk sideways or
            // backwards does not pass.
            return glm::dot(cameras.RoomPose().position - start.position, ahead) > 0.2f;
        })) << "W walks ahead";
        input.Key("w", false);
        EXPECT_LT(std::abs(cameras.RoomPose().position.y - start.position.y), 1e-5f) << "at the same height";

        input.Key("2", true);
        // Pressed and released with no frame between, so the glide has to start from the press and
        // go on without the key held.
        input.Key("2", false);
        const ArPose marker = *cameras.Room()->ViewpointOf("marker");
        EXPECT_TRUE(runUntil([&] {
            return glm::length(cameras.RoomPose().position - marker.position) < 1e-3f;
        })) << "2 glides to the marker";

        auto heading = [&] {
            // The angle is 0 along +Z and 90 along +X, so it grows as the view turns right.
            const Vector3 forward = cameras.RoomPose().rotation * Vector3(0, 0, 1);
            return std::atan2(forward.x, forward.z) * Rad2Deg;
        };
        const float before = heading();
        input.Button(true, 3);
        // Ten moves of 10 pixels, each with its own frame, make a steady drag of 100 pixels in
        // all.
        for (int i = 1; i <= 10; ++i) {
            input.MoveTo(x + width / 2 + i * 10, y + height / 2);
            host->RunFrame();
        }
        input.Button(false, 3);
        // Dividing by the scale turns window pixels into screen pixels: at a scale of 0.5 the 100
        // pixels count as 200.
        const float turn = 100 / host->GetWindow()->Scale() * CameraSystem::LookDegreesPerPixel;
        EXPECT_TRUE(runUntil([&] { return std::abs(heading() - before - turn) < 0.25f * turn; }, 2))
            << "dragging right with the right button turns right: " << heading() - before << " of " << turn;
        // These 50 further pixels would add half of `turn` if they still counted, twice the
        // tolerance of the check below.
        input.MoveTo(x + width / 2 + 150, y + height / 2);
        for (int i = 0; i < 5; ++i) {
            host->RunFrame();
        }
        EXPECT_NEAR(heading() - before, turn, 0.25f * turn) << "moving without the button held does not";

        input.Key("F1", true);
        input.Key("F1", false);
        EXPECT_TRUE(runUntil([&] { return hint.Showing(); }));
    }
    SDL_Quit();
}

} // namespace
} // namespace korvel::testing
