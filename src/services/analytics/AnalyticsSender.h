#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Task.h"
#include "platform/Http.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvel {

/// Carries analytics events to the backend's analytics API: signed POSTs to {ApiURL}analytics/event
/// sent one at a time from a queue, one retry 5 s (game time) after a failure, a flush of the
/// whole queue when the app goes to the background, and the once-a-run list of devices whose
/// analytics is switched off. Lives on the scene object "AnalyticsSender".
class AnalyticsSender final : public korvel::Component {
public:
    struct AnalyticsRequest {
        /// The event's JSON text.
        std::string JSON;
        /// Prepared, dated and signed when the event was posted.
        korvel::HttpRequest Request;
        /// This is the event's second and last attempt.
        bool IsRetry = false;
        /// Handed to the network.
        bool Sent = false;
    };

    static constexpr double RetrySeconds = 5;
    static constexpr const char* ObjectName = "AnalyticsSender";

    /// Queues a signed request for the event; sends it at once when the queue was empty.
    void PostEvent(const std::string& json, bool isRetry = false);
    /// Queues the event, then hands every request not yet sent to the network at once, without
    /// waiting for or reading their answers, and empties the queue.
    void PostEventWithWholeQueue(const std::string& json);
    /// Asks once for the devices whose analytics is off; `callback` gets the list, empty when the
    /// check fails.
    void GetExemptedDevices(std::function<void(std::vector<std::string>)> callback);

    std::size_t QueuedCount() const { return queuedRequests.size(); }
    const std::string& Url() const { return url; }

    /// Lower-case hex SHA-256 of the ASCII text secret + payload + date.
    static std::string Signature(std::string_view secret, std::string_view payload, std::string_view date);

protected:
    void OnCreate() override;

private:
    std::shared_ptr<AnalyticsRequest> CreateWebRequest(const std::string& json, bool isRetry) const;
    void StartSending(const std::shared_ptr<AnalyticsRequest>& request);
    korvel::Task SendRequest(std::shared_ptr<AnalyticsRequest> request);
    korvel::Task Retry(std::string json);
    korvel::Task CheckExemptedDevices(std::function<void(std::vector<std::string>)> callback);
    void OnEventPosted(const std::shared_ptr<AnalyticsRequest>& request, bool succeeded);
    void ReadServerDate(const korvel::HttpResponse& response) const;
    /// The body for the log, with the scope identifier (a configuration secret) masked.
    static std::string ForLog(const std::string& json);

    std::string url;
    std::vector<std::shared_ptr<AnalyticsRequest>> queuedRequests;
};

} // namespace Korvel
