#include "platform/HttpWorker.h"

#include "base/Text.h"
#include "platform/HttpFiles.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace korvel {
namespace {

/// How long the worker sleeps at most when nothing happens; curl's own timers wake it sooner.
constexpr int idlePollMilliseconds = 1000;

/// One curl transfer and everything curl points into while it runs.
struct CurlTransfer {
    explicit CurlTransfer(HttpJob job) : job(std::move(job)) {}
    ~CurlTransfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_mime_free(mime);
        curl_slist_free_all(headers);
    }
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    HttpJob job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    PartialFile download;
    bool writeFailed = false;
    HttpProgress progress;
    bool progressChanged = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<CurlTransfer*>(user);
    const std::size_t bytes = size * count;
    if (!transfer.job.request.downloadTo) {
        transfer.response.body.append(data, bytes);
    } else if (!transfer.download.Write(data, bytes)) {
        transfer.writeFailed = true;
        return 0; // curl ends the transfer with CURLE_WRITE_ERROR
    }
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& response = static_cast<CurlTransfer*>(user)->response;
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (Text::StartsWith(line, "HTTP/")) {
        // A new response begins (after a redirect or a "100 Continue"): keep only the last one's.
        response.headers.clear();
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        response.headers.emplace(std::string(Text::Trim(line.substr(0, colon))),
                                 std::string(Text::Trim(line.substr(colon + 1))));
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
               curl_off_t uploaded) {
    auto& transfer = *static_cast<CurlTransfer*>(user);
    const HttpProgress now{static_cast<std::uint64_t>(downloaded), static_cast<std::uint64_t>(downloadTotal),
                           static_cast<std::uint64_t>(uploaded), static_cast<std::uint64_t>(uploadTotal)};
    const HttpProgress& before = transfer.progress;
    if (now.downloaded != before.downloaded || now.downloadTotal != before.downloadTotal ||
        now.uploaded != before.uploaded || now.uploadTotal != before.uploadTotal) {
        transfer.progress = now;
        transfer.progressChanged = true;
    }
    return 0;
}

/// Adds the extra certificate authorities to the store that curl filled with the system's.
CURLcode OnSslContext(CURL*, void* context, void* user) {
    const auto& pem = *static_cast<const std::string*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, certificate);
        X509_free(certificate);
    }
    BIO_free(bio);
    ERR_clear_error(); // the end of the text reads as an error
    return CURLE_OK;
}

void Configure(CurlTransfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.job.request;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // every encoding curl can decode
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);

    if (request.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::ceil(request.timeoutSeconds * 1000)));
    } else {
        // Less than a byte a second for the whole stall time counts as no byte at all.
        const long stall = std::max(1L, static_cast<long>(std::ceil(transfer.job.settings.stallSeconds)));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stall);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, stall);
    }
    if (const auto& authorities = transfer.job.settings.extraAuthorities) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, authorities.get());
        // curl tells connections, TLS sessions and cached certificate stores apart by their CA files,
        // not by this callback: keep what was trusted this way from serving other transfers.
        curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }

    bool hasExpect = false;
    for (const auto& [name, value] : request.headers) {
        hasExpect = hasExpect || Text::EqualsIgnoreCase(name, "Expect");
        // "Name;" is curl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    }
    if (!hasExpect) {
        // Send bodies at once rather than wait for servers that never answer "100 Continue".
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    // curl sends HEAD, POST (with a body) or GET by itself; any other method replaces its name.
    const std::string& method = request.method;
    const char* curlsMethod = "GET";
    if (method == "HEAD") {
        curlsMethod = "HEAD";
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (!request.form.empty()) {
        curlsMethod = "POST";
        transfer.mime = curl_mime_init(easy);
        for (const FormPart& form : request.form) {
            curl_mimepart* part = curl_mime_addpart(transfer.mime);
            curl_mime_name(part, form.name.c_str());
            curl_mime_data(part, form.value.data(), form.value.size());
            if (!form.fileName.empty()) {
                curl_mime_filename(part, form.fileName.c_str());
            }
            if (!form.contentType.empty()) {
                curl_mime_type(part, form.contentType.c_str());
            }
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
    } else if (!request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
        curlsMethod = "POST";
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    if (method != curlsMethod) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
}

HttpProgress FinalProgress(CURL* easy) {
    curl_off_t downloaded = 0, downloadTotal = 0, uploaded = 0, uploadTotal = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &downloaded);
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &downloadTotal);
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &uploadTotal);
    auto count = [](curl_off_t value) { return static_cast<std::uint64_t>(std::max<curl_off_t>(value, 0)); };
    return {count(downloaded), count(downloadTotal), count(uploaded), count(uploadTotal)};
}

} // namespace

struct HttpWorker::Loop {
    Loop() {
        static std::once_flag initialised;
        std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Loop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [id, transfer] : active) {
            curl_multi_remove_handle(multi, transfer->easy);
        }
        active.clear();
        curl_multi_cleanup(multi);
    }

    void Run() {
        while (true) {
            std::vector<HttpJob> jobs;
            std::vector<std::uint64_t> cancels;
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    return;
                }
                jobs.swap(incoming);
                cancels.swap(cancelled);
            }
            for (HttpJob& job : jobs) {
                Begin(std::move(job));
            }
            for (std::uint64_t id : cancels) {
                Drop(id);
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            CollectFinished();
            PublishProgress();
            curl_multi_poll(multi, nullptr, 0, idlePollMilliseconds, nullptr);
        }
    }

    void Begin(HttpJob job) {
        if (Text::StartsWith(job.request.url, "file:")) {
            // Local reads are short and need no curl.
            Post(ReadFileUrl(job));
            return;
        }
        auto transfer = std::make_unique<CurlTransfer>(std::move(job));
        if (const auto& target = transfer->job.request.downloadTo) {
            if (Status opened = transfer->download.Open(*target); !opened) {
                Post(NetworkError(*transfer, opened.Error()));
                return;
            }
        }
        transfer->easy = curl_easy_init();
        Configure(*transfer);
        curl_multi_add_handle(multi, transfer->easy);
        const std::uint64_t id = transfer->job.id;
        active.emplace(id, std::move(transfer));
    }

    void Drop(std::uint64_t id) {
        const auto found = active.find(id);
        if (found != active.end()) {
            curl_multi_remove_handle(multi, found->second->easy);
            active.erase(found);
        }
    }

    void CollectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CurlTransfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            Post(Finish(*transfer, message->data.result));
            Drop(transfer->job.id);
        }
    }

    static HttpFinished NetworkError(CurlTransfer& transfer, std::string error) {
        HttpResponse& response = transfer.response;
        response.outcome = HttpOutcome::NetworkError;
        response.status = 0;
        response.headers.clear();
        response.body.clear();
        response.error = std::move(error);
        if (response.finalUrl.empty()) {
            response.finalUrl = transfer.job.request.url;
        }
        return {transfer.job.id, std::move(response), transfer.progress};
    }

    static HttpFinished Finish(CurlTransfer& transfer, CURLcode result) {
        CURL* easy = transfer.easy;
        transfer.progress = FinalProgress(easy);
        HttpResponse& response = transfer.response;
        const char* finalUrl = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl) {
            response.finalUrl = finalUrl;
        }
        if (result != CURLE_OK) {
            const std::string& target =
                transfer.job.request.downloadTo ? transfer.job.request.downloadTo->string() : std::string();
            return NetworkError(transfer, transfer.writeFailed ? fmt::format("{}: cannot write", target)
                                          : transfer.error[0]  ? std::string(transfer.error)
                                                               : std::string(curl_easy_strerror(result)));
        }
        response.outcome = HttpOutcome::Answered;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (transfer.job.request.downloadTo && response.Succeeded()) {
            if (Status committed = transfer.download.Commit(); !committed) {
                return NetworkError(transfer, committed.Error());
            }
        }
        return {transfer.job.id, std::move(response), transfer.progress};
    }

    void Post(HttpFinished finished) {
        {
            std::lock_guard lock(mutex);
            progress.erase(finished.id);
            this->finished.push_back(std::move(finished));
        }
        finishedPosted.notify_all();
    }

    void PublishProgress() {
        std::lock_guard lock(mutex);
        for (auto& [id, transfer] : active) {
            if (transfer->progressChanged) {
                transfer->progressChanged = false;
                progress[id] = transfer->progress;
            }
        }
    }

    CURLM* multi = nullptr;
    std::thread thread;
    /// Worker thread only.
    std::map<std::uint64_t, std::unique_ptr<CurlTransfer>> active;

    /// Guards what follows, shared by the threads.
    std::mutex mutex;
    std::condition_variable finishedPosted;
    bool stopping = false;
    std::vector<HttpJob> incoming;
    std::vector<std::uint64_t> cancelled;
    std::vector<HttpFinished> finished;
    std::map<std::uint64_t, HttpProgress> progress;
};

HttpWorker::HttpWorker() : loop(std::make_unique<Loop>()) {}

HttpWorker::~HttpWorker() = default;

void HttpWorker::Start(HttpJob job) {
    {
        std::lock_guard lock(loop->mutex);
        loop->incoming.push_back(std::move(job));
    }
    curl_multi_wakeup(loop->multi);
}

void HttpWorker::Cancel(std::uint64_t id) {
    {
        std::lock_guard lock(loop->mutex);
        loop->cancelled.push_back(id);
    }
    curl_multi_wakeup(loop->multi);
}

HttpDelivery HttpWorker::Take() {
    HttpDelivery delivery;
    std::lock_guard lock(loop->mutex);
    delivery.finished.swap(loop->finished);
    delivery.progress.swap(loop->progress);
    return delivery;
}

void HttpWorker::WaitForFinished(double seconds) {
    std::unique_lock lock(loop->mutex);
    loop->finishedPosted.wait_for(lock, std::chrono::duration<double>(seconds),
                                  [&] { return !loop->finished.empty(); });
}

std::size_t CountPemCertificates(std::string_view pem) {
    std::size_t count = 0;
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_free(certificate);
        ++count;
    }
    BIO_free(bio);
    ERR_clear_error();
    return count;
}

} // namespace korvel
