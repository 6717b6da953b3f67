#include "FakeInput.h"
#include "Process.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "host/Host.h"
#include "host/sdl/Display.h"
#include "host/sdl/Window.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <cstdlib>

namespace korvel::testing {
namespace {

/// The simplest button: an area of the screen that counts the taps that began and ended in it.
class TapArea final : public Component {
public:
    Rect area;
    int pressed = 0;
    int tapped = 0;
    Vector2 lastPosition{0};

protected:
    void OnUpdate(float) override {
        for (const Touch& touch : Input::Touches()) {
            if (!area.Contains(touch.position)) {
                continue;
            }
            lastPosition = touch.position;
            if (touch.phase == TouchPhase::Began) {
                ++pressed;
            } else if (touch.phase == TouchPhase::Ended && pressed > tapped) {
                ++tapped;
            }
        }
    }
};

/// A private X server, started with -displayfd so that it says when it is ready and on which
/// display; killed when dropped.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{"Xvfb", "-displayfd",   "3",         "-screen",
                                      "0",    "1024x1100x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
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
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string name;

private:
    pid_t pid = -1;
};

TEST(WindowClickTest, AClickInTheWindowTapsTheButtonUnderIt) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.name.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    ASSERT_EQ(NoDisplayReason(), "");

    TemporaryFolder folder;
    {
        // As in korvel: the host outlives the engine, whose renderer draws through its window.
        std::unique_ptr<Host> host;
        Engine engine;
        HostOptions options;
        options.phone.dataFolder = folder / "data";
        options.listenForLinks = false;
        auto created = Host::Create(engine, std::move(options));
        ASSERT_TRUE(created) << created.Error();
        host = std::move(*created);
        ASSERT_FALSE(host->Headless());
        engine.AddSystem<RenderSystem>(host->TakeRenderSurface(), Vector2Int(540, 960));
        GameObject* cameraObject = engine.GetScene().CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::SolidColor;
        camera->BackgroundColor = Color{0, 0.5f, 1, 1};
        TapArea* button = engine.GetScene().CreateObject("Button")->AddComponent<TapArea>();
        // The middle of the 540 x 960 screen.
        button->area = Rect{220, 430, 100, 100};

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
        EXPECT_TRUE(runUntil([&] { return button->pressed > 0; })) << "the press reached the app as a touch";
        mouse.Button(false);
        EXPECT_TRUE(runUntil([&] { return button->tapped > 0; })) << "the release ended the tap";
        const unsigned long shown = mouse.PixelAt(x + width / 2, y + height / 2);
        EXPECT_EQ(shown >> 16, 0u);
        EXPECT_NEAR(static_cast<double>((shown >> 8) & 0xff), 128, 2) << "the renderer's frame is shown";
        EXPECT_EQ(shown & 0xff, 255u);

        EXPECT_EQ(button->tapped, 1);
        const float scale = host->GetWindow()->Scale();
        EXPECT_NEAR(button->lastPosition.x, 270, 2 / scale);
        EXPECT_NEAR(button->lastPosition.y, 480, 2 / scale) << "screen space starts at the bottom-left";
    }
    SDL_Quit();
}

} // namespace
} // namespace korvel::testing
