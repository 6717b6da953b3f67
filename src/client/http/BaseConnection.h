#pragma once

#include "base/Event.h"
#include "base/Result.h"
#include "client/http/ApiResponse.h"
#include "client/http/Dictionary.h"
#include "client/http/Method.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"
#include "platform/Http.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvelLibrary::Http {

/// What the answer of a request is expected to hold.
enum class ResponseType {
    Campaign,
    CampaignList,
    SummaryCampaignList,
    AuthenticationResponse,
    PresignedUrl,
    Text
};

/// Routing that a caller gives its request and gets back with the answer, so that each answer
/// reaches the event meant for it whatever else is queued.
using RequestTag = std::uint64_t;

/// A request waiting in the queue, or in flight.
struct QueuedRequest {
    korvel::HttpRequest Request;
    Http::ResponseType ResponseType = Http::ResponseType::Text;
    RequestTag Tag = 0;
};

/// The one request queue of the program: first in, first out, one request on the wire at a time,
/// each with a time-out. Answers, failures included, come back through GotResponse on a later
/// frame, strictly in the order the requests were queued. No retry, no cancellation.
///
/// The queue and the event live with the engine. The component only carries the task that sends
/// the queue; when it is disabled or destroyed, the request in flight is dropped unanswered and
/// sent again once a new instance takes over the queue.
class BaseConnection final : public korvel::Component {
public:
    /// 20 seconds per request.
    static constexpr double DefaultTimeoutSeconds = 20;

    /// The component that sends the queue: the one in the scene, else a new one on a new object
    /// "WebRequest".
    static BaseConnection& Instance();

    /// Raised once per finished request, with its answer, the answer type it expects and its tag.
    /// The queue moves on only after every listener has returned; one that throws is logged.
    static korvel::Event<const ApiResponse&, Http::ResponseType, RequestTag>& GotResponse();

    /// Queues a request with a JSON body (none when `body` is missing); a caller's Content-Type
    /// replaces the default "application/json; charset=utf-8". Fails only for an empty address.
    static korvel::Status MakeRequest(Method method, const std::string& uri,
                                      const std::optional<std::string>& body, const Dictionary& headers,
                                      Http::ResponseType type, RequestTag tag = 0);
    /// Queues a multipart form POST, one part per field, whose answer is a token answer.
    static korvel::Status MakeAuthRequest(const std::string& uri, const Dictionary& postData,
                                          const Dictionary& headers, RequestTag tag = 0);

    /// Requests waiting or in flight; the first is in flight.
    static std::size_t QueueLength();

    /// Seconds after which a request without an answer fails (20 by default), measured on
    /// Clock::Current() so that a stepped clock can run it out; for requests sent from now on.
    static void SetTimeoutSeconds(double seconds);
    static double TimeoutSeconds();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Enqueue(QueuedRequest request);
    static void StartProcessing();
    korvel::Task Process();
};

} // namespace KorvelLibrary::Http
