/*
 * Runs the service components against a real HTTP backend in the same process and checks what that
 * backend recorded. The fixture installs the config the backend hands out, so requests go to it.
 * Each test triggers some service calls, then lets `Received` step frames until the transfers end,
 * and compares paths, statuses and signature results. Both the backend's record and the engine's
 * scene belong to one test's fixture object.
 */
#include "ServicesFixture.h"

#include "platform/Preferences.h"
#include "platform/phone/Device.h"
#include "sample-backend/SampleBackend.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsSender.h"
#include "services/analytics/WebAnalytics.h"
#include "services/diagnostics/CrashReporter.h"
#include "services/diagnostics/DebugTools.h"
#include "services/location/LocationLookup.h"
#include "services/push/PushNotificator.h"

#include <gmock/gmock.h>

namespace Korvel::testing {
namespace {

/// Started before the engine's fixture, so that it outlives the engine's transfers.
struct WithSampleBackend {
    WithSampleBackend()
        : backend(std::filesystem::path(KORVEL_SOURCE_ASSETS) / ".." / "samples" / "backend") {
        // A failed start is recorded as a test failure, but construction goes on, because gtest's
        // fatal ASSERT macros cannot be used in a constructor.
        const korvel::Status started = backend.Start();
        EXPECT_TRUE(started) << started.Error();
    }
    korvel::sample::SampleBackend backend;
};

/// The services against the sample backend, configured from the config file it writes.
class SampleBackendTest : public WithSampleBackend, public ServicesTest {
public:
    SampleBackendTest() {
        auto config = Config::Parse(backend.ConfigJson(), "the backend's config");
        EXPECT_TRUE(config) << config.Error();
        // Both base classes are complete here: the backend has started, so it can write its
        // config, and the engine's fixture is set up.
        Config::Install(*config);
        korvel::Device::State().uniqueIdentifier = "sample-device";
    }
    /// What the backend received below `prefix`, after every transfer has ended.
    std::vector<korvel::sample::ReceivedRequest> Received(std::string_view prefix) {
        // Waits twice, because code that reacts to a finished transfer may start another one.
        // `StepUntil` returns at once when nothing is pending, so the two frames between the waits
        // are what gives such code its turn. A timeout is not reported here; the caller then sees
        // the requests that have arrived so far.
        StepUntil([] { return korvel::Http::PendingCount() == 0; });
        Step(2);
        StepUntil([] { return korvel::Http::PendingCount() == 0; });
        std::vector<korvel::sample::ReceivedRequest> found;
        for (auto& request : backend.Received()) {
            if (request.path.starts_with(prefix)) {
                found.push_back(std::move(request));
            }
        }
        return found;
    }
};

TEST_F(SampleBackendTest, AcceptsTheAnalyticsSignatures) {
    (void)korvel::Preferences::Open(data / "prefs.json");
    AnalyticsEvents::Init();
    AnalyticsEvents::PermissionState("Camera", true);
    const auto analytics = Received("/api/analytics/");
    // Fatal, since the next line indexes the list.
    ASSERT_EQ(analytics.size(), 3u);
    EXPECT_EQ(analytics[0].path, "/api/analytics/exempted");
    for (const auto& request : analytics) {
        // `signatureValid` is an optional, so it must hold a value before the line below
        // dereferences it.
        ASSERT_TRUE(request.signatureValid.has_value()) << request.path;
        EXPECT_TRUE(*request.signatureValid) << request.path;
        EXPECT_EQ(request.status, 200) << request.path;
    }

    // An exempted device sends nothing further.
    backend.SetExemptedDevices({"sample-device"});
    // The test adds no sender of its own; it relies on one being in the scene after
    // `AnalyticsEvents::Init`.
    auto* sender = engine.GetScene().FindObjectOfType<AnalyticsSender>();
    ASSERT_TRUE(sender);
    std::vector<std::string> exempted;
    sender->GetExemptedDevices([&](std::vector<std::string> devices) { exempted = std::move(devices); });
    // The answer arrives through a callback while frames are stepped. An empty list looks the same
    // as no answer yet, and would run into the timeout.
    StepUntil([&] { return !exempted.empty(); });
    EXPECT_EQ(exempted, std::vector<std::string>{"sample-device"});
}

TEST_F(SampleBackendTest, TakesPushWebAnalyticsChatAndCrashReports) {
    (void)korvel::Preferences::Open(data / "prefs.json");
    auto* root = engine.GetScene().CreateObject("Root");
    auto* push = root->AddComponent<Utils::PushNotificator>();
    root->AddComponent<WebAnalytics>();
    auto* lookup = root->AddComponent<Utils::LocationLookup>();
    root->AddComponent<Utils::DebugTools>(); // a release build: the crash reporter
    // Components start in a frame, so this one has to pass before they are used.
    Step();
    push->RegisterCampaignID("campaign-1");
    // The error is deliberate, so it is kept off the test output. The echo is a static setting and
    // has to be switched on again for whatever runs next.
    korvel::Log::SetEcho(false);
    korvel::Log::Error("A content failed to load");
    korvel::Log::SetEcho(true);
    Utils::DebugTools::sendExceptionToChat("Chat line\n");

    // Gives the statuses in the order the backend lists the requests. `ElementsAre` then checks
    // the count as well, so an extra or repeated request fails the test.
    const auto answered = [&](std::string_view prefix) {
        std::vector<int> statuses;
        for (const auto& request : Received(prefix)) {
            statuses.push_back(request.status);
        }
        return statuses;
    };
    EXPECT_THAT(answered("/push/"), ::testing::ElementsAre(200, 200)) << "register, then the tag";
    EXPECT_THAT(answered("/collect"), ::testing::ElementsAre(200)) << "the session start";
    EXPECT_THAT(answered("/crash/"), ::testing::ElementsAre(200));
    EXPECT_THAT(answered("/chat/"), ::testing::ElementsAre(200));
    EXPECT_NE(Received("/chat/")[0].body.find("channel=app_exceptions"), std::string::npos);
    // Needs no wait of its own: the `Received` calls above have already let the pending transfers
    // finish.
    EXPECT_EQ(lookup->GetLookedUpCountry(), "FI");
}

} // namespace
} // namespace Korvel::testing
