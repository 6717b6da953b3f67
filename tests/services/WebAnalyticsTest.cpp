/*
 * Checks the hits that the web analytics component posts, using a local HTTP server that stores
 * each body and its User-Agent. The fixture points the config at that server before a test adds
 * the component, and the component's first frame sends the session start. Tests then log events or
 * raise the engine's pause signal, and read the stored hits. Because the server handles requests
 * on threads of its own, the stored hits are guarded by a mutex and the stall time is atomic.
 */
#include "ServicesFixture.h"

#include "platform/LoopbackServer.h"
#include "platform/phone/Device.h"
#include "services/analytics/WebAnalytics.h"

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <regex>

namespace Korvel::testing {
namespace {
using ::testing::HasSubstr;
using ::testing::Not;

/// A stand-in collector that records each hit and whether it carried a User-Agent.
struct Collector {
    Collector() {
        server.Routes().Post("/collect",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 // The stall comes before the lock, so `Hits` can still be read
                                 // meanwhile, and a stalled hit is not listed until its stall is
                                 // over.
                                 if (stallMs > 0) {
                                     server.WaitUntilStopped(std::chrono::milliseconds(stallMs));
                                 }
                                 std::lock_guard lock(mutex);
                                 // Presence is stored apart from the value, because
                                 // `get_header_value` gives an empty string both for a missing
                                 // header and for an empty one.
                                 hits.push_back({request.body, request.has_header("User-Agent"),
                                                 request.get_header_value("User-Agent")});
                                 response.status = 200;
                             });
        server.Start();
    }
    struct Hit {
        std::string text;
        bool hasAgent;
        std::string agent;
    };
    // Returns a copy made under the lock, so a test can go through it while more hits arrive.
    std::vector<Hit> Hits() {
        std::lock_guard lock(mutex);
        return hits;
    }
    std::mutex mutex;
    std::vector<Hit> hits;
    std::atomic<int> stallMs = 0;
    korvel::LoopbackServer server; // last, so that it stops first
};

// As the first base class it is built before the engine's fixture and destroyed after it, so the
// server outlasts the engine.
struct WithCollector {
    Collector collector;
};

class WebAnalyticsTest : public WithCollector, public ServicesTest {
public:
    WebAnalyticsTest() {
        Configure([&](Config& config) { config.WebAnalyticsURL = collector.server.Url("/collect"); });
        Configure([&](Config& config) { config.WebAnalyticsPropertyID = "UA-12345678-1"; });
        // The space is there to test the encoding: it must arrive as "device+1".
        korvel::Device::State().uniqueIdentifier = "device 1";
    }
    WebAnalytics* Start() {
        auto* web = engine.GetScene().CreateObject("Root")->AddComponent<WebAnalytics>();
        // The component starts in this frame, so settings have to be in place before `Start` is
        // called.
        Step();
        return web;
    }
    // Waits for at least `count` hits and for no pending transfer, then returns all of them, so a
    // surplus hit shows up in the caller's size check. After a timeout the list may be shorter
    // than `count`.
    std::vector<Collector::Hit> Hits(std::size_t count) {
        StepUntil([&] { return collector.Hits().size() >= count && korvel::Http::PendingCount() == 0; });
        return collector.Hits();
    }
};

TEST_F(WebAnalyticsTest, HitsCarryTheCommonFieldsInOrder) {
    WebAnalytics* web = Start();
    web->LogEvent("Trigger Initialized", "", "X");
    web->LogEvent("Trigger Initialized", "cloudimage", "poster 1");
    // An event without a label is not sent. The three hits expected below are the session start
    // and the two events above.
    web->LogEvent("Ignored", "c", std::nullopt);
    // Hits leave side by side, so they may arrive in any order.
    const auto hits = Hits(3);
    ASSERT_EQ(hits.size(), 3u);
    const auto find = [&](std::string_view part) {
        const auto found = std::find_if(hits.begin(), hits.end(), [&](const auto& hit) {
            return hit.text.find(part) != std::string::npos;
        });
        // A missing hit becomes an empty one, so the checks that follow fail with a readable
        // message and the end iterator is not dereferenced.
        return found == hits.end() ? Collector::Hit{} : *found;
    };
    const std::regex start(
        "v=1&ul=English&t=event&sr=540x960&an=Korvel&tid=UA-12345678-1&aid=&cid=device\\+1&av=[0-9.]+"
        "&ec=Session&ea=SessionStart&sc=start&qt=2500&z=[0-9]{1,7}");
    // `regex_match` must cover the whole body, so an added, missing or reordered field fails. Only
    // the version and the number in `z` may vary.
    const auto sessionStart = find("SessionStart");
    EXPECT_TRUE(std::regex_match(sessionStart.text, start)) << sessionStart.text;
    EXPECT_FALSE(sessionStart.hasAgent) << "the first hit goes without a User-Agent";
    const auto event = find("&el=X&");
    EXPECT_THAT(event.text, HasSubstr("&av=0.1.0&ea=Trigger+Initialized&el=X&qt=2500&z="));
    // An empty category leaves out the whole `ec` field, where an empty value might be expected.
    EXPECT_THAT(event.text, Not(HasSubstr("&ec=")));
    // Later hits carry a User-Agent with an empty value (which the test server does not keep).
    EXPECT_EQ(web->Headers().count("User-Agent"), 1u);
    EXPECT_EQ(web->Headers().find("User-Agent")->second, "");
    EXPECT_THAT(find("poster").text, HasSubstr("&ea=Trigger+Initialized&ec=cloudimage&el=poster+1&qt=2500"));
}

TEST_F(WebAnalyticsTest, PauseWaitsForTheSessionEndAndResumeStartsAgain) {
    engine.ApplicationPaused.Raise(true); // before the component starts: nothing
    Start();
    engine.ApplicationPaused.Raise(true);
    // Reads the collector directly, with no frame or wait in between; otherwise a late end hit
    // would go unnoticed. The count of two also shows that the pause raised before `Start` sent
    // nothing.
    const auto afterPause = collector.Hits();
    ASSERT_EQ(afterPause.size(), 2u) << "the end hit arrived before the pause returned";
    // The start and end hits may arrive in either order, so both texts are searched together.
    EXPECT_THAT(afterPause[0].text + afterPause[1].text,
                HasSubstr("&ec=Session&ea=SessionEnd&sc=end&qt=2500"));
    engine.ApplicationPaused.Raise(false);
    // The first two hits are already stored, so the new session start is the third.
    EXPECT_THAT(Hits(3).at(2).text, HasSubstr("SessionStart"));
}

TEST_F(WebAnalyticsTest, SessionEndWaitsTwoSecondsAtMost) {
    Start();
    // Lets the session start finish first, so that the stall affects just the end hit.
    Hits(1);
    collector.stallMs = 10'000;
    const auto before = std::chrono::steady_clock::now();
    engine.ApplicationPaused.Raise(true);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    // The collector stalls for 10 s, far beyond the wait. The lower bound shows that the pause
    // really waited, and the upper one leaves a second of slack for a busy machine.
    EXPECT_GE(waited, 1.9);
    EXPECT_LT(waited, 3.0);
    collector.stallMs = 0;
}

TEST_F(WebAnalyticsTest, DebugBuildsSendNothing) {
    Services().DebugBuild = true;
    WebAnalytics* web = Start();
    web->LogEvent("a", "b", "c");
    engine.ApplicationPaused.Raise(true);
    // Leaves real time for a hit to arrive, since an immediate look would find the list empty even
    // if one had been sent.
    korvel::Http::WaitAll(0.2);
    Step(2);
    EXPECT_TRUE(collector.Hits().empty());
}

} // namespace
} // namespace Korvel::testing
