/*
 * Signs event JSON, queues it and works through the queue request by request. PostEvent builds a
 * request and starts it when nothing else is queued; SendRequest waits for the answer, takes the
 * request out and lets OnEventPosted either start the next one or schedule Retry. The Sent flag,
 * seen by both the queue and the running coroutines, keeps a request from being handed over twice.
 * PostEventWithWholeQueue sends the rest without waiting and empties the queue. The
 * exempted-device check is signed the same way but bypasses the queue.
 */
#include "services/analytics/AnalyticsSender.h"

#include "base/Clock.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Text.h"
#include "client/Config.h"
#include "platform/Hash.h"
#include "services/ServicesConfig.h"
#include "services/utils/TimeUtils.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Korvel {
namespace {

bool Debug() {
    return Services().DebugBuild;
}

// For events the payload is the Base64 text of the body, for the device check a configured text.
// `date` must be the very string sent in X-Analytics-Date, because it is part of what is hashed.
std::string AuthorizationHeader(std::string_view payload, const std::string& date) {
    return "AnalyticsAuth " +
           AnalyticsSender::Signature(Config::Current().AnalyticsClientSecret, payload, date);
}

} // namespace

std::string AnalyticsSender::Signature(std::string_view secret, std::string_view payload,
                                       std::string_view date) {
    std::string input;
    input.reserve(secret.size() + payload.size() + date.size());
    // The three parts are joined without separators, so their order alone defines the signed text.
    input.append(secret).append(payload).append(date);
    return korvel::Hash::Sha256Hex(input);
}

void AnalyticsSender::OnCreate() {
    url = Config::Current().ApiURL + "analytics/";
}

std::shared_ptr<AnalyticsSender::AnalyticsRequest> AnalyticsSender::CreateWebRequest(const std::string& json,
                                                                                     bool isRetry) const {
    // Taken once and used for both the header and the signature; two clock readings could differ
    // by a second and no longer match.
    const std::string date = korvel::Clock::Current().UtcNow().ToRfc1123();
    auto request = std::make_shared<AnalyticsRequest>();
    request->JSON = json;
    request->IsRetry = isRetry;
    request->Request.method = "POST";
    request->Request.url = url + "event";
    request->Request.body = json;
    request->Request.headers.emplace("Content-Type", "application/json");
    request->Request.headers.emplace("X-Analytics-Date", date);
    request->Request.headers.emplace("Authorization",
                                     AuthorizationHeader(korvel::Base64::Encode(json), date));
    return request;
}

void AnalyticsSender::PostEvent(const std::string& json, bool isRetry) {
    auto request = CreateWebRequest(json, isRetry);
    queuedRequests.push_back(request);
    // A longer queue means that a request is under way or a retry is pending, and either of them
    // moves the queue on later.
    if (queuedRequests.size() == 1) {
        StartSending(request);
    }
}

void AnalyticsSender::PostEventWithWholeQueue(const std::string& json) {
    queuedRequests.push_back(CreateWebRequest(json, false));
    for (const auto& request : queuedRequests) {
        // The request SendRequest is still waiting on can be in the queue too; it has already gone
        // out.
        if (request->Sent) {
            continue;
        }
        request->Sent = true;
        if (Debug()) {
            korvel::Log::Info("Sent instant analytics event: " + ForLog(request->JSON));
        }
        (void)korvel::Http::Send(request->Request);
    }
    queuedRequests.clear();
}

void AnalyticsSender::StartSending(const std::shared_ptr<AnalyticsRequest>& request) {
    if (!request->Sent) {
        StartTask(SendRequest(request));
    }
}

// The request is taken by value, so the coroutine keeps it alive even when PostEventWithWholeQueue
// clears the queue during the wait.
korvel::Task AnalyticsSender::SendRequest(std::shared_ptr<AnalyticsRequest> request) {
    if (request->Sent) {
        co_return;
    }
    request->Sent = true;
    if (Debug()) {
        korvel::Log::Info("Trying to send analytics event: " + ForLog(request->JSON));
    }
    const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(request->Request);
    auto answered = korvel::WaitUntilDone(transfer);
    co_await answered;
    // Must come before OnEventPosted: were this request still at the front, StartSending would see
    // it as sent and the queue would stop. After a flush there is nothing left to erase.
    std::erase(queuedRequests, request);
    const korvel::HttpResponse& response = transfer->Response();
    const bool succeeded = response.Succeeded();
    if (!succeeded) {
        if (Debug()) {
            korvel::Log::Info("Error sending analytics: " + response.ErrorText());
        }
    } else {
        ReadServerDate(response);
    }
    if (Debug()) {
        korvel::Log::Info("Analytics response: " + std::to_string(response.status) + " -> " + response.body);
    }
    OnEventPosted(request, succeeded);
}

void AnalyticsSender::OnEventPosted(const std::shared_ptr<AnalyticsRequest>& request, bool succeeded) {
    if (succeeded || request->IsRetry) {
        if (!queuedRequests.empty()) {
            StartSending(queuedRequests.front());
        }
        return;
    }
    // After a first failure the next event is not started here; those already queued wait for
    // Retry. Only the JSON is passed on, so the second attempt gets a fresh date and signature.
    StartTask(Retry(request->JSON));
}

korvel::Task AnalyticsSender::Retry(std::string json) {
    auto wait = korvel::WaitSeconds(RetrySeconds);
    co_await wait;
    PostEvent(json, true);
    // The retry joins at the back, and PostEvent starts nothing when others are waiting. If A
    // failed with B and C queued, the queue is now B, C, A and B has to be started here.
    if (!queuedRequests.empty() && !queuedRequests.front()->Sent) {
        StartSending(queuedRequests.front());
    }
}

void AnalyticsSender::ReadServerDate(const korvel::HttpResponse& response) const {
    const auto [first, last] = response.headers.equal_range("date");
    for (auto header = first; header != last; ++header) {
        if (header->first.empty() || header->second.empty()) {
            continue;
        }
        if (const auto date = korvel::DateTime::ParseRfc1123(header->second)) {
            const double minutes = korvel::Clock::Current().UtcNow().SecondsSince(*date) / 60;
            // Whole minutes without a sign: a clock 150 s ahead or behind gives 2, and less than a
            // minute gives 0.
            Utils::TimeUtils::ServerTimeDifferenceMinutes() = static_cast<int>(std::abs(std::trunc(minutes)));
        }
        // The first date header with a value decides, even if it did not parse; the stored
        // difference then stays as it was.
        return;
    }
}

void AnalyticsSender::GetExemptedDevices(std::function<void(std::vector<std::string>)> callback) {
    StartTask(CheckExemptedDevices(std::move(callback)));
}

korvel::Task AnalyticsSender::CheckExemptedDevices(std::function<void(std::vector<std::string>)> callback) {
    const std::string date = korvel::Clock::Current().UtcNow().ToRfc1123();
    // Kept apart from the request, which is moved into Send, because ParseJson needs the address
    // afterwards.
    const std::string address = url + "exempted";
    korvel::HttpRequest request;
    request.url = address;
    request.headers.emplace("X-Analytics-Date", date);
    request.headers.emplace("Authorization",
                            AuthorizationHeader(Config::Current().AnalyticsExemptedPayload, date));
    const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
    auto answered = korvel::WaitUntilDone(transfer);
    co_await answered;
    const korvel::HttpResponse& response = transfer->Response();
    std::vector<std::string> devices;
    if (response.IsNetworkError()) {
        korvel::Log::Info("Error getting extempted devices: " + response.error);
    } else if (!korvel::Text::Trim(response.body).empty()) {
        auto parsed = korvel::ParseJson(response.body, address);
        // A JSON null counts as a valid empty list; any other non-array is logged as unreadable.
        bool readable = parsed && (parsed->is_array() || parsed->is_null());
        if (readable && parsed->is_array()) {
            for (const auto& item : *parsed) {
                if (!item.is_string()) {
                    readable = false;
                    // One item that is not a string voids the whole list: ["a", 5] yields no
                    // devices, not just "a".
                    devices.clear();
                    break;
                }
                devices.push_back(item.get<std::string>());
            }
        }
        if (!readable) {
            korvel::Log::Info("Exempted devises error. text: " + response.body);
        }
    }
    if (callback) {
        callback(std::move(devices));
    }
}

std::string AnalyticsSender::ForLog(const std::string& json) {
    // Parsing with exceptions off gives a discarded value for bad text, which is then replaced by
    // a fixed phrase, so text that cannot be masked is not logged.
    auto parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return "(an event that is not a JSON object)";
    }
    if (parsed.contains("ScopeId")) {
        parsed["ScopeId"] = "***";
    }
    return parsed.dump();
}

} // namespace Korvel
