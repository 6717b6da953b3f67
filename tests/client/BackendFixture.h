#pragma once

#include "base/Clock.h"
#include "client/Config.h"
#include "client/KorvelClient.h"
#include "engine/scene/Engine.h"
#include "platform/Http.h"
#include "sample-backend/SampleBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace korvel::testing {

inline std::filesystem::path SampleCampaigns() {
    return std::filesystem::path(KORVEL_TEST_DATA) / ".." / ".." / "samples" / "backend";
}

/// A fresh engine on a stepped clock, with a sample backend on loopback and the configuration it
/// wrote installed. Real transfers are waited for, briefly and with a bound, between frames.
class BackendTest : public ::testing::Test {
public:
    explicit BackendTest(std::filesystem::path folder = SampleCampaigns()) : backend(std::move(folder)) {
        Clock::Install(clock);
        const Status started = backend.Start();
        EXPECT_TRUE(started) << started.Error();
        Result<Config> config = Config::Parse(backend.ConfigJson(), "the backend's config");
        EXPECT_TRUE(config) << config.Error();
        if (config) {
            Config::Install(*config);
        }
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0f / 60.0f);
        }
    }

    /// Frames until `done` holds; false after `seconds` of real time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Http::WaitAll(0.02);
            Step();
        }
        return true;
    }

    /// Frames until the backend has answered `count` requests.
    bool StepUntilReceived(std::size_t count, double seconds = 5) {
        return StepUntil([&] { return backend.Received().size() >= count; }, seconds);
    }

    /// The app's client, as start-up builds it.
    std::unique_ptr<KorvelLibrary::KorvelClient> MakeClient(const std::string& targetVersion = "5.0.0") {
        const Config& config = Config::Current();
        auto client = KorvelLibrary::KorvelClient::Create(
            KorvelLibrary::Authentication::ClientAuthentication(config.Scope), config.BaseURL, targetVersion,
            config.OAuthClientIdProd, config.OAuthClientSecretProd);
        EXPECT_TRUE(client) << client.Error();
        return client ? std::move(*client) : nullptr;
    }

    // The backend outlives the engine, so that the engine's transfers end before its server does.
    sample::SampleBackend backend;
    Engine engine;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

} // namespace korvel::testing
