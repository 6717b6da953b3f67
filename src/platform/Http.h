#pragma once

#include "base/Event.h"
#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

/// Header names compare without regard to letter case.
struct HeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using HttpHeaders = std::multimap<std::string, std::string, HeaderNameLess>;

/// One part of a multipart/form-data body.
struct FormPart {
    std::string name;
    std::string value;
    /// Set for a file part.
    std::string fileName;
    std::string contentType;
};

struct HttpRequest {
    std::string method = "GET";
    /// http, https, or file (read only below the allowed roots, see Http::AllowFileRoot).
    std::string url;
    HttpHeaders headers;
    /// A raw body; ignored when `form` has parts. Without a Content-Type header it goes as
    /// application/x-www-form-urlencoded.
    std::string body;
    std::vector<FormPart> form;
    /// Whole-transfer limit in seconds; 0 for none, in which case the transfer ends after
    /// Http::StallSeconds() without a byte either way (connecting included).
    double timeoutSeconds = 0;
    /// When set, the body is written to this file instead of kept in memory: to a temporary file beside
    /// it, moved into place only on a 2xx answer, so the target is replaced whole or not at all.
    std::optional<std::filesystem::path> downloadTo;
};

enum class HttpOutcome {
    /// Still running.
    Pending,
    /// An answer arrived; see `status` (which may be an HTTP error).
    Answered,
    /// No answer: no connection, DNS, TLS, time-out, refused address or file. See `error`.
    NetworkError,
    Aborted,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Pending;
    long status = 0;
    HttpHeaders headers;
    std::string body;
    /// Why there is no answer, for a network error.
    std::string error;
    /// The address that answered, after redirects.
    std::string finalUrl;

    bool IsNetworkError() const {
        return outcome == HttpOutcome::NetworkError || outcome == HttpOutcome::Aborted;
    }
    bool IsHttpError() const { return outcome == HttpOutcome::Answered && (status < 200 || status >= 300); }
    bool Succeeded() const { return outcome == HttpOutcome::Answered && status >= 200 && status < 300; }
    /// Why a request failed, for the log: the network's reason, or "HTTP " and the status.
    std::string ErrorText() const { return IsNetworkError() ? error : "HTTP " + std::to_string(status); }
    /// The first value of a header, or empty.
    std::string Header(const std::string& name) const;
};

/// A transfer in flight. Its state changes only when the engine pumps (Http::Pump: at the start of
/// a frame and after its drawing), so that app code sees a stable state while it runs.
class HttpTransfer {
public:
    bool IsDone() const { return response.outcome != HttpOutcome::Pending; }
    const HttpResponse& Response() const { return response; }
    /// 0..1; 0 until the size is known.
    float DownloadProgress() const { return downloadProgress; }
    float UploadProgress() const { return uploadProgress; }
    std::uint64_t BytesReceived() const { return bytesReceived; }
    /// Ends the transfer; it completes as Aborted at the next pump.
    void Abort();

    /// Raised once, on the main thread, when the transfer completes.
    Event<const HttpResponse&> Completed;

private:
    friend class HttpEngine;
    HttpResponse response;
    float downloadProgress = 0;
    float uploadProgress = 0;
    std::uint64_t bytesReceived = 0;
    bool abortRequested = false;
    /// Tells the worker to drop the transfer; set by the engine that started it.
    std::function<void()> abort;
};

/// HTTP(S) on a worker thread: standard certificate and host checks, connection reuse,
/// redirects to http(s) only. Main-thread API.
namespace Http {

std::shared_ptr<HttpTransfer> Send(HttpRequest request);
/// Delivers finished transfers and progress; the engine calls this at the start of every frame and
/// after its drawing, before the end-of-frame tasks.
void Pump();
/// Transfers started and not yet delivered.
std::size_t PendingCount();
/// Lets file:// addresses read below `root` (the app's resources, its SavedAssets folder).
void AllowFileRoot(const std::filesystem::path& root);
/// Seconds without a byte after which a transfer without its own time-out fails (default 30), for
/// the transfers sent from now on.
void SetStallSeconds(double seconds);
double StallSeconds();
/// Extra certificate authorities to trust besides the system's (tests use a local one), for the
/// transfers sent from now on; an empty path trusts the system's alone again. Fails, changing
/// nothing, when the file cannot be read or holds no PEM certificate. Transfers that trust them
/// neither reuse nor leave behind connections, so that trust ends with the setting.
Status SetExtraCertificateAuthorities(const std::filesystem::path& pemFile);
/// Blocks until every pending transfer is done or `seconds` pass, pumping; for tools and tests.
bool WaitAll(double seconds);

} // namespace Http
} // namespace korvel
