/*
 * Tests the sender that carries events to the server: how requests are signed and dated, the order
 * of the queue, the retry after a failure, and the list of exempted devices. Event bodies are
 * plain strings here, since the sender does not need them to be JSON. The local server records
 * each request and can be told to delay, fail or misdate its answers. Stepping the engine moves
 * the sender along, so tests wait by stepping until enough has arrived.
 */
#include "AnalyticsServer.h"
#include "ServicesFixture.h"

#include "platform/Hash.h"
#include "services/analytics/AnalyticsSender.h"
#include "services/utils/TimeUtils.h"

#include <gmock/gmock.h>

namespace Korvel::testing {
namespace {
using ::testing::ElementsAre;

/// Declared before the engine's fixture so that the server outlives the engine's HTTP worker, which
/// hangs up its kept-alive connections first.
struct WithAnalyticsServer {
    AnalyticsServer analytics;
};

class AnalyticsSenderTest : public WithAnalyticsServer, public ServicesTest {
public:
    AnalyticsSenderTest() {
        Configure([&](Config& config) { config.ApiURL = analytics.ApiUrl(); });
        Configure(
            [&](Config& config) { config.AnalyticsClientSecret = "0f8fad5b-d9cb-469f-a165-70867728950e"; });
        // The exempted request has no body to sign, so this shared text takes its place in the
        // signature.
        Configure([&](Config& config) { config.AnalyticsExemptedPayload = "ExemptedDevices"; });
        sender = engine.GetScene().CreateObject(AnalyticsSender::ObjectName)->AddComponent<AnalyticsSender>();
    }

    // Also waits until no transfer is pending, so the answers have come back and not just the
    // requests. It gives false if that does not happen in time, hence the asserts around it.
    bool Arrived(std::size_t events) {
        return StepUntil(
            [&] { return analytics.EventBodies().size() >= events && korvel::Http::PendingCount() == 0; });
    }

    AnalyticsSender* sender = nullptr;
};

// Needs no engine or server: the signature depends on its three arguments alone, joined in this
// order without separators and given as lowercase hex.
TEST(AnalyticsSignature, IsSha256OfSecretPayloadAndDate) {
    EXPECT_EQ(AnalyticsSender::Signature("S3cretJ0g==", "eyJhIjoiw6QifQ==", "Thu, 17 Dec 2026 15:23:36 GMT"),
              "280cc5830ab608ae2f06d301afab9822470cb4e02c30938b1c606d963d726bf5");
}

TEST_F(AnalyticsSenderTest, EventsAreSignedOverTheirBodyAndDatedWhenPosted) {
    const std::string body =
        "{\"DeviceKey\":\"k\",\"Name\":\"AppStarted\",\"ScopeId\":\"scope\",\"Properties\":{\"a\":\"ä\"}}";
    // Taken before posting: the date header must show this moment, not a later one when the
    // request is sent or answered.
    const std::string postedAt = clock->UtcNow().ToRfc1123();
    sender->PostEvent(body);
    ASSERT_TRUE(Arrived(1));
    const auto request = analytics.Requests().at(0);
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.date, postedAt);
    EXPECT_TRUE(request.hasContentType);
    // The body is signed in its Base64 form, and the date is the very text sent in the header. The
    // ä in the body checks that the bytes are encoded unchanged.
    EXPECT_EQ(request.authorization,
              "AnalyticsAuth " + korvel::Hash::Sha256Hex(Config::Current().AnalyticsClientSecret +
                                                         korvel::Base64::Encode(body) + postedAt));
    EXPECT_EQ(sender->QueuedCount(), 0u);
}

TEST_F(AnalyticsSenderTest, QueueSendsOneAtATimeInOrder) {
    // The delay keeps each request open long enough that sending two at once would show in
    // maxInFlight.
    analytics.answerDelayMs = 30;
    for (const char* name : {"1", "2", "3"}) {
        sender->PostEvent(name);
    }
    EXPECT_EQ(sender->QueuedCount(), 3u);
    ASSERT_TRUE(Arrived(3));
    EXPECT_THAT(analytics.EventBodies(), ElementsAre("1", "2", "3"));
    EXPECT_EQ(analytics.maxInFlight, 1);
}

TEST_F(AnalyticsSenderTest, AFailedEventIsRetriedOnceFiveSecondsLaterBehindTheWaitingOnes) {
    // Statuses are used up in order of arrival: the first event fails, the second and third
    // succeed, and the retry of the first fails again.
    analytics.eventStatuses = {500, 200, 200, 500};
    analytics.answerDelayMs = 20;
    for (const char* name : {"first", "second", "third"}) {
        sender->PostEvent(name);
    }
    ASSERT_TRUE(Arrived(1));
    Step(45, 0.1f); // 4.5 s of game time: the queue waits for the retry
    // Gives a request sent too early the time to reach the server, so that the check below would
    // see it.
    korvel::Http::WaitAll(0.1);
    EXPECT_THAT(analytics.EventBodies(), ElementsAre("first"));
    Step(6, 0.1f); // past 5 s: the retry joins the end and the queue moves again
    ASSERT_TRUE(Arrived(4));
    EXPECT_THAT(analytics.EventBodies(), ElementsAre("first", "second", "third", "first"));

    // The retry failed again: it is dropped, and the queue goes on.
    Step(60, 0.1f);
    sender->PostEvent("fourth");
    ASSERT_TRUE(Arrived(5));
    EXPECT_THAT(analytics.EventBodies(), ElementsAre("first", "second", "third", "first", "fourth"));
}

TEST_F(AnalyticsSenderTest, ANewEventOnAnEmptyQueueGoesWhileTheRetryWaits) {
    analytics.eventStatuses = {500};
    sender->PostEvent("first");
    ASSERT_TRUE(Arrived(1));
    // Nothing else is queued, so this event leaves at once. In the test above, events that were
    // already waiting had to sit out the delay.
    sender->PostEvent("second");
    ASSERT_TRUE(Arrived(2));
    EXPECT_THAT(analytics.EventBodies(), ElementsAre("first", "second"));
}

TEST_F(AnalyticsSenderTest, WholeQueueLeavesAtOnceAndIsEmptied) {
    analytics.answerDelayMs = 30;
    sender->PostEvent("in flight");
    sender->PostEvent("waiting");
    // Sends the new event together with what is still queued, without waiting for answers. The one
    // already under way must not be sent twice, so exactly three bodies arrive, in no fixed order.
    sender->PostEventWithWholeQueue("SessionInfo");
    EXPECT_EQ(sender->QueuedCount(), 0u);
    ASSERT_TRUE(Arrived(3));
    EXPECT_THAT(analytics.EventBodies(),
                ::testing::UnorderedElementsAre("in flight", "waiting", "SessionInfo"));
    EXPECT_GE(analytics.maxInFlight, 2);
}

TEST_F(AnalyticsSenderTest, AnswerDateSetsTheServerClockDifference) {
    // The server's clock is 90 minutes and 30 seconds behind. The difference is local time minus
    // server time in whole minutes, so the 30 seconds are dropped and 90 remains.
    analytics.dateHeaders = {clock->UtcNow().AddSeconds(-90 * 60 - 30).ToRfc1123()};
    sender->PostEvent("a");
    ASSERT_TRUE(Arrived(1));
    EXPECT_EQ(Utils::TimeUtils::ServerTimeDifferenceMinutes(), 90);

    // The first date header decides; one that does not parse changes nothing.
    analytics.dateHeaders = {"yesterday", clock->UtcNow().ToRfc1123()};
    sender->PostEvent("b");
    ASSERT_TRUE(Arrived(2));
    EXPECT_EQ(Utils::TimeUtils::ServerTimeDifferenceMinutes(), 90);
}

TEST_F(AnalyticsSenderTest, ExemptedDevicesAreSignedOverTheSharedPayload) {
    // Anything but a list of strings counts as an empty list: null, no body, HTML, or a list
    // holding a number.
    const std::pair<std::string, std::vector<std::string>> answers[] = {
        {"[\"dev-1\",\"dev-2\"]", {"dev-1", "dev-2"}},
        {"[]", {}},
        {"null", {}},
        {"", {}},
        {"<html>", {}},
        {"[1]", {}},
    };
    for (const auto& [body, expected] : answers) {
        analytics.exemptedBody = body;
        // Optional, to tell an empty list apart from a callback that has not run yet.
        std::optional<std::vector<std::string>> got;
        sender->GetExemptedDevices([&](std::vector<std::string> devices) { got = std::move(devices); });
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); })) << body;
        EXPECT_EQ(*got, expected) << body;
    }
    const auto request = analytics.Requests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_FALSE(request.hasContentType);
    EXPECT_EQ(request.authorization,
              "AnalyticsAuth " + korvel::Hash::Sha256Hex(Config::Current().AnalyticsClientSecret +
                                                         "ExemptedDevices" + request.date));
}

TEST_F(AnalyticsSenderTest, NoAnswerGivesAnEmptyListAndTheScopeIsNeverLogged) {
    // In a debug build the posted body is logged, with the scope's value replaced by asterisks.
    Services().DebugBuild = true;
    LogCapture log;
    sender->PostEvent("{\"DeviceKey\":\"k\",\"Name\":\"A\",\"ScopeId\":\"secret-scope\",\"Properties\":{}}");
    ASSERT_TRUE(Arrived(1));
    EXPECT_TRUE(log.Contains("\"ScopeId\":\"***\""));
    EXPECT_FALSE(log.Contains("secret-scope"));

    // Nothing is expected to listen on this port, so the connection fails. The callback must still
    // run, with an empty list, or a caller waiting for the check would hang.
    Configure([&](Config& config) { config.ApiURL = "http://127.0.0.1:1/"; });
    auto* offline = engine.GetScene().CreateObject("Offline")->AddComponent<AnalyticsSender>();
    std::optional<std::vector<std::string>> got;
    offline->GetExemptedDevices([&](std::vector<std::string> devices) { got = std::move(devices); });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->empty());
    EXPECT_TRUE(log.Contains("Error getting extempted devices: "));
}

} // namespace
} // namespace Korvel::testing
