/*
 * Gives the service tests a common base: an engine driven by hand, a manual clock, a temporary
 * data folder, and helpers that record popups and log lines. Tests derive from `ServicesTest`,
 * adjust settings through `Configure`, and move time with `Step` or `StepUntil`. Game time
 * advances only through those calls, while HTTP transfers run in real time. Several settings are
 * static state, so the constructor sets them anew for each test.
 */
#pragma once

#include "base/Clock.h"
#include "base/Log.h"
#include "client/Config.h"
#include "contracts/NotificationPopups.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/FileSizeLimit.h"
#include "platform/Http.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "services/ServicesConfig.h"
#include "services/localization/Localization.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::testing {

/// Collects the notices that services show.
class FakePopups : public korvel::Component, public INotificationPopups {
public:
    void CreateNotificationPopup(const std::string& text, float displayTime) override {
        shown.push_back({text, displayTime});
    }
    struct Shown {
        std::string text;
        float seconds;
    };
    std::vector<Shown> shown;
};

/// Every log line, for asserting on what was (and was not) written.
class LogCapture {
public:
    // The handler keeps `this`, so a capture must stay at one address for as long as it is
    // subscribed.
    LogCapture() {
        korvel::Log::SetEcho(false);
        id = korvel::Log::Received().Subscribe(
            [this](const korvel::LogMessage& message) { lines.push_back(message); });
    }
    // Unsubscribes before `lines` is destroyed, so no later message reaches a dead vector. The
    // echo goes on whatever it was before: when two captures overlap, the first to end turns it on
    // for both.
    ~LogCapture() {
        korvel::Log::Received().Unsubscribe(id);
        korvel::Log::SetEcho(true);
    }
    bool Contains(std::string_view part) const {
        for (const auto& line : lines) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<korvel::LogMessage> lines;

private:
    korvel::SubscriptionId id{};
};

/// A fresh engine on a stepped clock, with a scratch data folder and a popup service.
class ServicesTest : public ::testing::Test {
public:
    ServicesTest() {
        // `mkdtemp` replaces the six X characters in place, so it needs this writable string;
        // afterwards `pattern` holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-services-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a scratch folder";
        }
        data = pattern;
        korvel::Clock::Install(clock);
        korvel::Application::State().persistentDataPath = data;
        // The assets folder and the language are set ahead of `Localization::Init`, so that it
        // runs with both in place.
        Services().AssetsFolder = KORVEL_SOURCE_ASSETS;
        korvel::Device::State().language = "English";
        Utils::Localization::Init();
        popups = engine.GetScene().CreateObject("Popups")->AddComponent<FakePopups>();
    }
    ~ServicesTest() override {
        // The overload with an error code keeps a failed deletion from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    /// Changes the installed configuration.
    template <class Change>
    void Configure(Change change) {
        // Works on a copy of the current settings and installs it whole, so successive calls add
        // up and untouched settings keep their values.
        Config config = Config::Current();
        change(config);
        Config::Install(std::move(config));
    }

    /// Frames of `seconds` each (game time and the clock move together).
    void Step(int frames = 1, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so code running in the frame already sees the new time. With
            // the defaults, 60 frames make one second.
            clock->Advance(seconds);
            engine.Frame(seconds);
        }
    }
    /// Steps frames until `done` holds, for at most `realSeconds` of real time (real HTTP).
    template <class Condition>
    bool StepUntil(Condition done, double realSeconds = 5) {
        // The limit uses the real clock, because the manual one moves only with `Step`. A
        // condition that already holds returns true without a single frame. A timeout returns
        // false and does not fail the test by itself.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // Leaves the transfers a little real time before each frame. Game time still moves by
            // just 1/60 s per pass, however long this takes.
            korvel::Http::WaitAll(0.005);
            Step();
        }
        return true;
    }

    // Declared first, so it is destroyed after the other members. `popups` points to a component
    // in its scene and owns nothing.
    korvel::Engine engine;
    std::shared_ptr<korvel::ManualClock> clock = std::make_shared<korvel::ManualClock>();
    std::filesystem::path data;
    FakePopups* popups = nullptr;
};

using korvel::testing::FileSizeLimit;

} // namespace Korvel::testing
