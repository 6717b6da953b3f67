#pragma once

#include "base/DateTime.h"
#include "base/Result.h"
#include "platform/Http.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvel::sample {

/// The credentials a backend makes up when it starts; they reach the app only through the
/// config file it writes. Never printed.
struct SampleCredentials {
    std::string scope;
    std::string analyticsClientSecret;
    std::string oauthClientId;
    std::string oauthClientSecret;
    std::string ipLookupAccessKey;
    /// The cloud recognition client's pair (40 hexadecimal digits each).
    std::string cloudAccessKey;
    std::string cloudSecretKey;
    /// The one user of the password login.
    std::string userName;
    std::string userPassword;
    /// The text that signs the exempted-device request.
    std::string exemptedPayload = "ExemptedDevices";
    /// The push service's application code and sender number, checked on every push request.
    std::string pushApplicationCode;
    std::string pushSenderNumber;
    /// The chat service's bot token, checked on every message.
    std::string chatBotToken;
    /// The crash-reporting service's key (in the DSN), checked on every report.
    std::string crashReportKey;
    /// The web-analytics property the collector counts for.
    std::string webAnalyticsPropertyId;
};

/// What the backend does to the requests a fault takes, instead of answering them as usual.
enum class FaultKind {
    /// Answers with `status` and an error body.
    Fail,
    /// Holds the request until ReleaseStalled or Stop, then answers as usual.
    Stall,
    /// Answers 200 with an HTML page.
    Garbage,
};

struct Fault {
    FaultKind kind = FaultKind::Fail;
    int status = 500;
    /// Takes the requests whose path (as sent, without the query) starts with this.
    std::string pathPrefix;
    /// How many requests it takes; -1 for all.
    int count = -1;
};

/// One request as the backend received it.
struct ReceivedRequest {
    std::string method;
    /// The request target as sent: path and query, percent-encoded.
    std::string target;
    /// As sent: percent-encoded, without the query.
    std::string path;
    /// As sent, without "?".
    std::string query;
    HttpHeaders headers;
    std::string body;
    /// The fields of a form post.
    std::vector<std::pair<std::string, std::string>> form;
    /// For the analytics requests: whether the signature checked out.
    std::optional<bool> signatureValid;
    /// The status it was answered with.
    int status = 0;
};

/// A stand-in for the outside services, on 127.0.0.1 only, for `./run` without an account and for
/// tests over real HTTP. It serves a folder:
///
///     campaigns/*.json           campaigns in the backend's form; "{files}" in a text becomes the
///                                file host's address, and "Visibility" ("Promoted", "Featured")
///                                puts a campaign in the dashboard's lists
///     files/...                  media, with range requests
///     datasets/images/NAME.zip   recognition datasets (or NAME/ folders, zipped when asked for),
///     datasets/markers/NAME.zip  listed in the file host's dataset lists
///
/// and answers under its root: "api/v3/" the campaign API (scope checked, minimum API version in
/// every answer), "api/analytics/" the analytics API (signatures checked), "api/" itself with
/// its Date, "files/" the file host, "time" a Date header, "iplookup/check" the IP lookup,
/// "push/" the push service (register, unregister, tags), "collect" the web-analytics collector,
/// "chat/api/chat.postMessage" the chat service, "crash/api/1/reports" the crash reports, and
/// "v1/query" cloud recognition (the protocol of engine/ar/cloud/CloudQuery.h, signature and date
/// checked), which finds the cloud database's targets in the posted picture with the app's own
/// recogniser.
class SampleBackend {
public:
    /// `cloudTargets`: the folder of the sample targets' pictures that make the cloud database
    /// (samples/datasets/korvel-samples); without it, cloud queries are answered 503.
    explicit SampleBackend(std::filesystem::path folder, std::filesystem::path cloudTargets = {});
    ~SampleBackend();
    SampleBackend(const SampleBackend&) = delete;
    SampleBackend& operator=(const SampleBackend&) = delete;

    /// Reads the folder, makes up credentials and serves on `port` (0: a free one). Fails naming
    /// the campaign file that does not read, or the port.
    Status Start(int port = 0);
    /// Stops serving; stalled requests are let go first.
    void Stop();
    /// Reads the campaign files again, so that a change to them is served from the next request
    /// on; on failure (naming the file) the campaigns served stay as they were.
    Status Reload();

    int Port() const;
    /// "http://127.0.0.1:PORT/".
    std::string RootUrl() const;
    const SampleCredentials& Credentials() const;

    /// The app's config file: every address and credential of this backend.
    std::string ConfigJson() const;
    /// Writes it, readable by its owner only.
    Status WriteConfig(const std::filesystem::path& file) const;

    /// Faults apply in the order added; each request is taken by the first that matches.
    void AddFault(Fault fault);
    void ClearFaults();
    void ReleaseStalled();
    /// The minimum API version named in every API answer ("5.0.0" at start); empty for none.
    void SetMinimumVersion(std::string version);
    /// The time in Date headers; the system clock when none.
    void SetTime(std::optional<DateTime> now);
    /// Device identifiers whose analytics is switched off.
    void SetExemptedDevices(std::vector<std::string> devices);

    std::vector<ReceivedRequest> Received() const;
    void ClearReceived();
    /// Waits until at least `count` requests are being held by a Stall fault, for at most `seconds`.
    bool WaitForStalled(std::size_t count, double seconds) const;
    /// Waits until at least `count` requests have been answered, for at most `seconds`.
    bool WaitForRequests(std::size_t count, double seconds) const;
    /// Called on the server's thread with each request once answered.
    void SetObserver(std::function<void(const ReceivedRequest&)> observer);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace korvel::sample
