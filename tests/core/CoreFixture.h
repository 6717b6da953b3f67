#pragma once

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ArTypes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/Http.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "platform/phone/CameraDevice.h"
#include "sample-backend/SampleBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Korvel::testing {

/// A fresh engine on a stepped clock with an AR session and a scratch data folder.
class CoreTest : public ::testing::Test {
public:
    CoreTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-core-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a scratch folder";
        }
        data = pattern;
        korvel::Clock::Install(clock);
        korvel::Application::State().persistentDataPath = data;
        EXPECT_TRUE(korvel::Preferences::Open(data / "Preferences.json"));
        korvel::RegisterArTypes(engine.Types());
        session = &engine.AddSystem<korvel::ArSession>(korvel::ArSession::Options{true});
    }
    ~CoreTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    /// Frames of 1/60 s (game time and the clock move together).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(1.0f / 60.0f);
            engine.Frame(1.0f / 60.0f);
        }
    }
    /// Steps frames until `done` holds, for at most `realSeconds` of real time (real HTTP).
    template <class Condition>
    bool StepUntil(Condition done, double realSeconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            korvel::Http::WaitAll(0.002);
            Step();
        }
        return true;
    }
    /// Starts the session and gives it a first picture, so that it counts as started.
    void StartSession() {
        ASSERT_TRUE(session->Initialise());
        auto picture = std::make_shared<korvel::CameraPicture>();
        picture->id = 1;
        picture->width = picture->height = 8;
        picture->rgba.assign(8 * 8 * 4, 128);
        picture->focalX = picture->focalY = 8;
        korvel::CameraDevice::State().picture = picture;
        Step();
    }

    /// Declared first, so that it stops after the engine has closed its connections to it.
    std::unique_ptr<korvel::sample::SampleBackend> backend;
    korvel::Engine engine;
    korvel::Scene& scene = engine.GetScene();
    std::shared_ptr<korvel::ManualClock> clock = std::make_shared<korvel::ManualClock>();
    korvel::ArSession* session = nullptr;
    std::filesystem::path data;
};

} // namespace Korvel::testing
