/*
 * Exercises the client's HTTP queue against a test backend and checks what goes out, in which
 * order and what comes back. A test queues requests through ApiRequest, steps the engine until the
 * fixture's subscriber has collected enough answers, then compares them with what the backend
 * recorded. Queuing and answering are separate: the returned Status says whether a request was
 * accepted, and the outcome arrives later through GotResponse. Queue length and answer event are
 * static on BaseConnection, so no test holds a connection of its own. A fault has to be added
 * before the request that should meet it.
 */
#include "BackendFixture.h"

#include "client/http/ApiRequest.h"
#include "client/http/BaseConnection.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace KorvelLibrary::Http {
namespace {

using korvel::sample::Fault;
using korvel::sample::FaultKind;

// Snapshot taken inside the answer callback. The two counts must be stored there, because both
// move on as soon as the queue continues.
struct Answer {
    ApiResponse response;
    ResponseType type;
    RequestTag tag;
    /// Requests the backend had answered when this answer was handed out.
    std::size_t backendCount;
    /// Requests left in the queue, this one included.
    std::size_t queued;
};

class TransportTest : public korvel::testing::BackendTest {
public:
    // Subscribing in the constructor puts the collector in place before a test body can queue
    // anything.
    TransportTest() {
        BaseConnection::GotResponse().Subscribe(
            [this](const ApiResponse& response, ResponseType type, RequestTag tag) {
                answers.push_back(
                    {response, type, tag, backend.Received().size(), BaseConnection::QueueLength()});
            });
    }

    // Takes paths without a leading slash: "api/" arrives at the backend as "/api/", so the root
    // URL already ends in one.
    std::string Url(const std::string& path) const { return backend.RootUrl() + path; }

    // Queues a request without a body and returns at once; success means it was accepted, not
    // answered. The tag comes back with the answer and tells requests apart.
    korvel::Status Get(const std::string& path, RequestTag tag = 0, Method method = Method::Get) {
        return ApiRequest::Execute(method, Url(path), std::nullopt, {}, ResponseType::Text, tag);
    }

    std::vector<Answer> answers;
};

TEST_F(TransportTest, OneRequestOnTheWireAtATimeInQueueOrder) {
    ASSERT_TRUE(Get("api/", 1));
    ASSERT_TRUE(Get("time", 2));
    ASSERT_TRUE(ApiRequest::Execute(Method::Post, Url("api/analytics/event"), std::string(R"({"Name": "x"})"),
                                    {}, ResponseType::Text, 3));
    // No frame has run since the three calls, so all three are still queued and none can have been
    // answered.
    EXPECT_EQ(BaseConnection::QueueLength(), 3u);
    EXPECT_TRUE(answers.empty());
    // The queue's component sits on its own object.
    EXPECT_NE(engine.GetScene().Find("WebRequest"), nullptr);

    ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // With three requests, the answers see backend counts 1, 2, 3 and queue lengths 3, 2, 1. A
        // request sent early would raise the first count, and one taken off before its callback
        // would lower the second.
        EXPECT_EQ(answers[i].tag, i + 1);
        // The next request leaves only once this answer has been handed out and taken off.
        EXPECT_EQ(answers[i].backendCount, i + 1);
        EXPECT_EQ(answers[i].queued, 3 - i);
    }
    EXPECT_EQ(BaseConnection::QueueLength(), 0u);
    const auto received = backend.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].target, "/api/");
    EXPECT_EQ(received[2].method, "POST");
    EXPECT_EQ(received[2].body, R"({"Name": "x"})");
    // The call passed no headers, so the client adds the JSON content type itself.
    EXPECT_EQ(received[2].headers.find("Content-Type")->second, "application/json; charset=utf-8");
    EXPECT_TRUE(answers[0].response.Success());
    // A successful answer carries "-" as its message; failures carry a text.
    EXPECT_EQ(answers[0].response.Message(), "-");
    // Unsigned analytics are refused, and the refusal is an answer like any other.
    EXPECT_EQ(answers[2].response.HttpCode(), 401);
    EXPECT_FALSE(answers[2].response.Success());
}

TEST_F(TransportTest, BadRequestsFailAtOnceAndQueueNothing) {
    struct Case {
        std::string uri;
        std::optional<std::string> body;
        const char* error;
    };
    // A blank body is refused under the name 'json', while malformed JSON is refused under 'body'
    // with the offending text quoted. A path without scheme and host is as invalid as a scheme
    // that is not HTTP.
    const std::vector<Case> cases = {
        {"ftp://127.0.0.1/file", std::nullopt, "Uri is not valid (Parameter 'uri')"},
        {"", std::nullopt, "Must not be an empty string (Parameter 'uri')"},
        {"/relative/path", std::nullopt, "Uri is not valid (Parameter 'uri')"},
        {Url("api/"), std::string("{"), "Body contains invalid JSON: { (Parameter 'body')"},
        {Url("api/"), std::string("   "), "Must not be an empty string (Parameter 'json')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        const korvel::Status status =
            ApiRequest::Execute(Method::Post, c.uri, c.body, {}, ResponseType::Text);
        EXPECT_EQ(status.Error(), c.error);
    }
    EXPECT_EQ(ApiRequest::ExecuteAuth(Url("api/v3/oauth/token/"), {{"password", "x"}}, {}).Error(),
              "Data does not contain a username. (Parameter 'postData')");
    EXPECT_EQ(ApiRequest::ExecuteAuth(Url("api/v3/oauth/token/"), {{"username", "x"}}, {}).Error(),
              "Data does not contain a password. (Parameter 'postData')");
    EXPECT_EQ(BaseConnection::QueueLength(), 0u);
    // Running a few frames gives a wrongly queued request the chance to leave before the backend
    // is checked.
    Step(3);
    EXPECT_TRUE(backend.Received().empty());
}

TEST_F(TransportTest, AnUnknownMethodGoesAsGetAndAnEmptyAnswerSucceeds) {
    // The fault here merely sets the status code, and 204 lies in the success range.
    backend.AddFault({FaultKind::Fail, 204, "/time", 1});
    // A value outside the enumeration is not refused: the call is accepted and falls back to GET.
    ASSERT_TRUE(Get("time", 0, static_cast<Method>(7)));
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(backend.Received()[0].method, "GET");
    const ApiResponse& response = answers[0].response;
    EXPECT_EQ(response.HttpCode(), 204);
    EXPECT_TRUE(response.Success());
    EXPECT_EQ(response.Content(), "");
    EXPECT_EQ(response.Message(), "-");
    EXPECT_TRUE(response.Header("date"));
}

TEST_F(TransportTest, ATimedOutRequestIsAnAnswerWithoutCodeAndTheQueueGoesOn) {
    backend.AddFault({FaultKind::Stall, 0, "/api/", 1});
    ASSERT_TRUE(Get("api/", 1));
    ASSERT_TRUE(Get("time", 2));
    // The stalled request is on the wire; nothing moves until the stepped clock runs it out.
    ASSERT_TRUE(backend.WaitForStalled(1, 5));
    Step(5);
    // Stops half a second short of the timeout, so an answer in the next frames would mean the
    // limit was applied too early.
    clock->Advance(BaseConnection::DefaultTimeoutSeconds - 0.5);
    Step(2);
    EXPECT_TRUE(answers.empty());
    // The second advance completes the full timeout, and a single frame is then enough to hand out
    // the answer.
    clock->Advance(0.5);
    Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].tag, 1u);
    // Code 0 marks an answer that no server gave; the message is what tells a timeout from other
    // failures.
    EXPECT_EQ(answers[0].response.HttpCode(), 0);
    EXPECT_FALSE(answers[0].response.Success());
    EXPECT_EQ(answers[0].response.Message(), "Request timeout");

    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1].tag, 2u);
    EXPECT_TRUE(answers[1].response.Success());
    // The backend still holds the first request although the client has given it up. Releasing it
    // last shows that the second request did not depend on it.
    backend.ReleaseStalled();
}

TEST_F(TransportTest, AFormPostWaitsItsTurnAndTheRequestAheadGoesOnce) {
    backend.AddFault({FaultKind::Stall, 0, "/time", 1});
    ASSERT_TRUE(Get("time", 1));
    ASSERT_TRUE(ApiRequest::ExecuteAuth(Url("api/v3/oauth/token/"), {{"username", "u"}, {"password", "p"}},
                                        {{"X-Extra", "1"}}, 2));
    ASSERT_TRUE(backend.WaitForStalled(1, 5));
    // Frames go by, and still nothing but the stalled request is on the wire.
    EXPECT_FALSE(StepUntilReceived(1, 0.2));
    // Once released, the stalled request finishes and the form post can follow. Two received
    // requests in total prove that the wait did not send the first one again.
    backend.ReleaseStalled();
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    const auto received = backend.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].target, "/time");
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].form, (Dictionary{{"password", "p"}, {"username", "u"}}));
    EXPECT_EQ(received[1].headers.find("X-Extra")->second, "1");
    // Whatever was asked for, a login's answer is a token answer.
    EXPECT_EQ(answers[1].type, ResponseType::AuthenticationResponse);
}

TEST_F(TransportTest, NoAnswerAtAllIsACodeZeroFailure) {
    // With the backend stopped there is nobody to answer, so the failure has to come from the
    // client's side.
    backend.Stop();
    ASSERT_TRUE(Get("api/"));
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0].response.HttpCode(), 0);
    EXPECT_FALSE(answers[0].response.Success());
    // The wording is left open; it just has to be present and differ from the success text "-".
    EXPECT_NE(answers[0].response.Message(), "-");
    EXPECT_FALSE(answers[0].response.Message().empty());
}

TEST_F(TransportTest, TheQueueOutlivesItsComponent) {
    backend.AddFault({FaultKind::Stall, 0, "/api/", 1});
    ASSERT_TRUE(Get("api/", 1));
    ASSERT_TRUE(backend.WaitForStalled(1, 5));
    // The object goes while the request is in flight; the request goes again from a new one.
    engine.GetScene().Destroy(engine.GetScene().Find("WebRequest"));
    // A frame passes between the destruction and the next request, so the queue has to cope with
    // its object being gone.
    Step();
    ASSERT_TRUE(Get("time", 2));
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    // The interrupted request keeps its place at the head: its resend is answered before the
    // request queued after it.
    EXPECT_EQ(answers[0].tag, 1u);
    EXPECT_EQ(answers[1].tag, 2u);
    EXPECT_TRUE(answers[0].response.Success());
    EXPECT_NE(engine.GetScene().Find("WebRequest"), nullptr);
    // The first sending is still stalled here, so the successful answer above came from the
    // resend, which the one-time fault no longer catches.
    backend.ReleaseStalled();
}

} // namespace
} // namespace KorvelLibrary::Http
