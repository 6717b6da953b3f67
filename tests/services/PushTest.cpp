#include "ServicesFixture.h"

#include "platform/LoopbackServer.h"
#include "platform/Preferences.h"
#include "services/push/PushNotificator.h"
#include "services/storage/LocalStorage.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

namespace Korvel::testing {
namespace {
using ::testing::ElementsAre;

/// A stand-in push service that records what it is asked.
struct PushServer {
    PushServer() {
        server.Routes().Post(R"(/push/(\w+))",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 std::lock_guard lock(mutex);
                                 calls.push_back(request.matches[1].str() + " " + request.body);
                                 response.status = status;
                                 response.set_content(R"({"token":"tok-secret-123"})", "application/json");
                             });
        server.Start();
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
    std::mutex mutex;
    std::vector<std::string> calls;
    std::atomic<int> status = 200;
    korvel::LoopbackServer server;
};

struct WithPushServer {
    PushServer push;
};

class PushTest : public WithPushServer, public ServicesTest {
public:
    PushTest() {
        Configure([&](Config& config) { config.PushServiceURL = push.server.Url("/push"); });
        Configure([&](Config& config) { config.PushApplicationCode = "ABCDE-12345"; });
        Configure([&](Config& config) { config.PushSenderNumber = "123456789012"; });
        Services().DebugBuild = true;
        korvel::Device::State().uniqueIdentifier = "dev";
        (void)korvel::Preferences::Open(data / "prefs.json");
    }
    Utils::PushNotificator* Start() {
        auto* push = engine.GetScene().CreateObject("Root")->AddComponent<Utils::PushNotificator>();
        Step();
        Settle();
        return push;
    }
    void Settle() {
        StepUntil([] { return korvel::Http::PendingCount() == 0; });
        Step();
    }
};

TEST_F(PushTest, RegistersAndTagsUnlessOptedOut) {
    LogCapture log;
    Utils::PushNotificator* notificator = Start();
    notificator->RegisterCampaignID("c1");
    notificator->RegisterCampaignID("");
    Settle();
    EXPECT_THAT(
        push.Calls(),
        ElementsAre(
            R"(register {"applicationCode":"ABCDE-12345","senderNumber":"123456789012","deviceId":"dev"})",
            R"(tags {"applicationCode":"ABCDE-12345","deviceId":"dev","name":"CampaignIDs","values":["c1"]})"));
    EXPECT_TRUE(log.Contains("Push register success: "));
    EXPECT_FALSE(log.Contains("tok-secret-123"));

    notificator->OptOut();
    notificator->RegisterCampaignID("c2");
    Settle();
    EXPECT_EQ(LocalStorage::GetCampaignHistory(), (std::vector<std::string>{"c1", "c2"}))
        << "history goes on";
    EXPECT_EQ(push.Calls().size(), 3u) << "only the unregistration";
    EXPECT_EQ(korvel::Preferences::GetInt("pushnotifications"), 2);

    notificator->OptIn();
    Settle();
    EXPECT_EQ(push.Calls().size(), 4u) << "registered, no tag yet";
    notificator->RegisterCampaignID("c1");
    Settle();
    EXPECT_EQ(
        push.Calls().back(),
        R"(tags {"applicationCode":"ABCDE-12345","deviceId":"dev","name":"CampaignIDs","values":["c1","c2"]})");
}

TEST_F(PushTest, OptedOutDevicesDoNotRegisterAndFailuresAreLogged) {
    korvel::Preferences::SetInt("pushnotifications", 2);
    Start();
    EXPECT_TRUE(push.Calls().empty());

    korvel::Preferences::SetInt("pushnotifications", 0);
    push.status = 503;
    LogCapture log;
    auto* second = Start();
    second->Init(); // again: the handlers are not doubled
    Settle();
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& line) { return line.text == "Push register failed: HTTP 503"; }),
              2);
}

} // namespace
} // namespace Korvel::testing
