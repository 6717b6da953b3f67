/*
 * Answers analytics calls over HTTP on loopback and keeps a copy of what arrived, so a test can
 * check both the content and the overlap of requests. The routes are registered before the server
 * starts. Their handlers run on the server's threads and share the status queue, the record and
 * the counters under one mutex. A test sets the public fields, lets the client send, then reads
 * the copies that Requests() and EventBodies() return.
 */
#pragma once

#include "platform/LoopbackServer.h"

#include <mutex>
#include <string>
#include <vector>

namespace Korvel::testing {

/// A stand-in analytics API on loopback: records every request and answers events with the
/// statuses queued in `eventStatuses` (then 200), and the exempted-device request with
/// `exemptedBody`.
class AnalyticsServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        std::string date;
        std::string authorization;
        bool hasContentType = false;
        // POSTs still being answered when this request arrived, not counting itself: of two
        // overlapping events the first holds 0 and the second 1, while maxInFlight reaches 2.
        int concurrent = 0;
    };

    AnalyticsServer() {
        server.Routes().Post("/api/analytics/event",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 int status = 200;
                                 {
                                     std::lock_guard lock(mutex);
                                     received.push_back(Note(request, "POST"));
                                     // Statuses are used up in order of arrival: with {500, 503}
                                     // queued, the first event gets 500, the second 503 and the
                                     // third 200.
                                     if (!eventStatuses.empty()) {
                                         status = eventStatuses.front();
                                         eventStatuses.erase(eventStatuses.begin());
                                     }
                                     ++inFlight;
                                     maxInFlight = std::max(maxInFlight, inFlight);
                                 }
                                 // The wait runs outside the lock. Held through it, the mutex
                                 // would keep a second event from being counted, and maxInFlight
                                 // could not pass 1.
                                 server.WaitUntilStopped(std::chrono::milliseconds(answerDelayMs));
                                 {
                                     std::lock_guard lock(mutex);
                                     --inFlight;
                                     // The header map accepts repeated names, so two entries here
                                     // send two date headers in one answer.
                                     for (const auto& header : dateHeaders) {
                                         response.headers.emplace("date", header);
                                     }
                                 }
                                 response.status = status;
                                 response.set_content("{}", "application/json");
                             });
        server.Routes().Get("/api/analytics/exempted",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                std::lock_guard lock(mutex);
                                received.push_back(Note(request, "GET"));
                                response.set_content(exemptedBody, "application/json");
                            });
        server.Start();
    }

    std::string ApiUrl() const { return server.Url("/api/"); }

    std::vector<Received> Requests() {
        std::lock_guard lock(mutex);
        return received;
    }
    std::vector<std::string> EventBodies() {
        std::vector<std::string> bodies;
        // Requests() takes the mutex itself and std::mutex is not recursive, so a caller must not
        // already hold it.
        for (const auto& request : Requests()) {
            if (request.method == "POST") {
                bodies.push_back(request.body);
            }
        }
        return bodies;
    }

    std::mutex mutex;
    std::vector<int> eventStatuses;
    std::vector<std::string> dateHeaders;
    std::string exemptedBody = "[]";
    int answerDelayMs = 0;
    int maxInFlight = 0;

private:
    // Reads inFlight, so the caller must hold the mutex. An absent header reads as an empty
    // string; hasContentType is taken from presence instead, which tells absent from empty.
    Received Note(const httplib::Request& request, const char* method) {
        return {method,
                request.path,
                request.body,
                request.get_header_value("X-Analytics-Date"),
                request.get_header_value("Authorization"),
                request.has_header("Content-Type"),
                inFlight};
    }

    korvel::LoopbackServer server;
    std::vector<Received> received;
    int inFlight = 0;
};

} // namespace Korvel::testing
