#include "client/http/BaseConnection.h"

#include "base/Clock.h"
#include "base/Statics.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

#include <fmt/core.h>

#include <deque>

namespace KorvelLibrary::Http {
namespace {

/// The transport's state, one per engine.
struct TransportState {
    std::deque<QueuedRequest> queue;
    korvel::Handle<BaseConnection> instance;
    /// A task of `instance` is sending the queue.
    bool processing = false;
    /// The component whose task that is; compared only, since it may be dying.
    const BaseConnection* processor = nullptr;
    std::shared_ptr<korvel::HttpTransfer> inFlight;
    double timeoutSeconds = BaseConnection::DefaultTimeoutSeconds;
    korvel::Event<const ApiResponse&, ResponseType, RequestTag> gotResponse;
};

TransportState& State() {
    return korvel::Static<TransportState>();
}

/// The transport's backstop behind the clock-measured time-out, for when frames stop coming.
constexpr double TransferGraceSeconds = 5;

ApiResponse ResponseOf(const korvel::HttpResponse& answer) {
    ApiResponse::HeaderMap headers;
    for (const auto& [name, value] : answer.headers) {
        headers.emplace(name, value);
    }
    if (answer.outcome != korvel::HttpOutcome::Answered) {
        return ApiResponse(0, "", std::move(headers), answer.error.empty() ? "network error" : answer.error);
    }
    const int code = static_cast<int>(answer.status);
    std::string message = answer.IsHttpError() ? fmt::format("HTTP error {}", code) : "-";
    return ApiResponse(code, answer.body, std::move(headers), std::move(message));
}

void SetHeader(korvel::HttpHeaders& headers, const std::string& name, const std::string& value) {
    headers.erase(name);
    headers.emplace(name, value);
}

korvel::HttpRequest Prepared(std::string method, const std::string& uri, const Dictionary& headers) {
    korvel::HttpRequest request;
    request.method = std::move(method);
    request.url = uri;
    request.timeoutSeconds = State().timeoutSeconds + TransferGraceSeconds;
    for (const auto& [name, value] : headers) {
        SetHeader(request.headers, name, value);
    }
    return request;
}

} // namespace

BaseConnection& BaseConnection::Instance() {
    TransportState& state = State();
    if (!state.instance) {
        korvel::Scene& scene = korvel::Scene::Current();
        BaseConnection* found = scene.FindObjectOfType<BaseConnection>();
        if (!found) {
            found = scene.CreateObject("WebRequest")->AddComponent<BaseConnection>();
        }
        state.instance = found;
    }
    return *state.instance;
}

korvel::Event<const ApiResponse&, ResponseType, RequestTag>& BaseConnection::GotResponse() {
    return State().gotResponse;
}

korvel::Status BaseConnection::MakeRequest(Method method, const std::string& uri,
                                           const std::optional<std::string>& body, const Dictionary& headers,
                                           Http::ResponseType type, RequestTag tag) {
    if (uri.empty()) {
        return korvel::Failure{"Value cannot be null. (Parameter 'uri')"};
    }
    Dictionary all{{"Content-Type", "application/json; charset=utf-8"}};
    all.insert(all.end(), headers.begin(), headers.end());
    korvel::HttpRequest request = Prepared(VerbOf(method), uri, all);
    if (body) {
        request.body = *body;
    }
    Enqueue({std::move(request), type, tag});
    return {};
}

korvel::Status BaseConnection::MakeAuthRequest(const std::string& uri, const Dictionary& postData,
                                               const Dictionary& headers, RequestTag tag) {
    if (uri.empty()) {
        return korvel::Failure{"Value cannot be null. (Parameter 'uri')"};
    }
    korvel::HttpRequest request = Prepared("POST", uri, headers);
    for (const auto& [name, value] : postData) {
        request.form.push_back({name, value, {}, {}});
    }
    // Whatever the caller expects, a login answers with a token.
    Enqueue({std::move(request), Http::ResponseType::AuthenticationResponse, tag});
    return {};
}

std::size_t BaseConnection::QueueLength() {
    return State().queue.size();
}

void BaseConnection::SetTimeoutSeconds(double seconds) {
    State().timeoutSeconds = seconds;
}

double BaseConnection::TimeoutSeconds() {
    return State().timeoutSeconds;
}

void BaseConnection::Enqueue(QueuedRequest request) {
    TransportState& state = State();
    state.queue.push_back(std::move(request));
    if (!state.processing) {
        StartProcessing();
    }
}

void BaseConnection::StartProcessing() {
    TransportState& state = State();
    if (state.processing || state.queue.empty()) {
        return;
    }
    BaseConnection& instance = Instance();
    if (!instance.IsActiveAndEnabled()) {
        return;
    }
    state.processing = true;
    state.processor = &instance;
    instance.StartTask(instance.Process());
}

void BaseConnection::OnEnable() {
    if (State().instance.Get() == this) {
        StartProcessing();
    }
}

void BaseConnection::OnDisable() {
    TransportState& state = State();
    if (state.processor != this || !state.processing) {
        return;
    }
    // The task ends with the component; the request in flight goes again when sending resumes.
    state.processing = false;
    state.processor = nullptr;
    if (state.inFlight) {
        state.inFlight->Abort();
        state.inFlight.reset();
    }
}

korvel::Task BaseConnection::Process() {
    TransportState& state = State();
    while (!state.queue.empty()) {
        QueuedRequest& head = state.queue.front();
        std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(head.Request);
        state.inFlight = transfer;
        const double deadline = korvel::Clock::Current().MonotonicSeconds() + state.timeoutSeconds;
        auto answered = korvel::WaitUntil([transfer, deadline] {
            return transfer->IsDone() || korvel::Clock::Current().MonotonicSeconds() >= deadline;
        });
        co_await answered;

        ApiResponse response;
        if (transfer->IsDone()) {
            response = ResponseOf(transfer->Response());
        } else {
            transfer->Abort();
            response = ApiResponse(0, "", {}, "Request timeout");
        }
        state.inFlight.reset();
        // Listeners may queue further requests; they wait behind the ones already queued.
        state.gotResponse.Raise(response, head.ResponseType, head.Tag);
        state.queue.pop_front();
        if (!state.processing || state.processor != this) {
            co_return;
        }
    }
    state.processing = false;
    state.processor = nullptr;
}

} // namespace KorvelLibrary::Http
