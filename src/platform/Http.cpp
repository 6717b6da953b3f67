#include "platform/Http.h"

#include "base/Statics.h"
#include "platform/HttpWorker.h"
#include "platform/Uri.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace korvel {

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) < lower(y);
    });
}

std::string HttpResponse::Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found != headers.end() ? found->second : std::string();
}

void HttpTransfer::Abort() {
    if (IsDone() || abortRequested) {
        return;
    }
    abortRequested = true;
    if (abort) {
        abort();
    }
}

/// The main-thread side of Http for one engine: the transfers in flight, the settings, and the
/// worker that carries them. Dies with its StaticScope, stopping the worker.
class HttpEngine {
public:
    std::shared_ptr<HttpTransfer> Send(HttpRequest request) {
        auto transfer = std::make_shared<HttpTransfer>();
        const std::uint64_t id = nextId++;
        pending.emplace(id, transfer);

        Result<Uri> uri = Uri::ParseAbsolute(request.url);
        if (!uri || (uri->scheme != "http" && uri->scheme != "https" && uri->scheme != "file")) {
            HttpFinished refused{id, {}, {}};
            refused.response.outcome = HttpOutcome::NetworkError;
            refused.response.finalUrl = request.url;
            refused.response.error =
                uri ? fmt::format("{}: the scheme '{}' is not supported", request.url, uri->scheme)
                    : uri.Error();
            refusals.push_back(std::move(refused));
            return transfer;
        }
        transfer->abort = [worker = std::weak_ptr<HttpWorker>(worker), id] {
            if (auto alive = worker.lock()) {
                alive->Cancel(id);
            }
        };
        worker->Start({id, std::move(request), settings});
        return transfer;
    }

    void Pump() {
        HttpDelivery delivery = worker->Take();
        for (const auto& [id, progress] : delivery.progress) {
            if (const auto found = pending.find(id); found != pending.end()) {
                Apply(*found->second, progress);
            }
        }
        std::vector<HttpFinished> finished = std::move(refusals);
        refusals.clear();
        finished.insert(finished.end(), std::make_move_iterator(delivery.finished.begin()),
                        std::make_move_iterator(delivery.finished.end()));
        for (HttpFinished& done : finished) {
            Complete(done.id, std::move(done.response), &done.progress);
        }
        std::vector<std::uint64_t> aborted;
        for (const auto& [id, transfer] : pending) {
            if (transfer->abortRequested) {
                aborted.push_back(id);
            }
        }
        for (std::uint64_t id : aborted) {
            Complete(id, {}, nullptr);
        }
    }

    std::size_t PendingCount() const { return pending.size(); }

    bool WaitAll(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (true) {
            Pump();
            if (pending.empty()) {
                return true;
            }
            const std::chrono::duration<double> left = deadline - std::chrono::steady_clock::now();
            if (left.count() <= 0) {
                return false;
            }
            // Short slices, so that a transfer aborted by a listener meanwhile is delivered too.
            worker->WaitForFinished(std::min(left.count(), 0.05));
        }
    }

    HttpSettings settings;

private:
    static void Apply(HttpTransfer& transfer, const HttpProgress& progress) {
        const auto fraction = [](std::uint64_t done, std::uint64_t total) {
            return total > 0 ? std::min(1.0f, static_cast<float>(done) / static_cast<float>(total)) : 0.0f;
        };
        transfer.downloadProgress = fraction(progress.downloaded, progress.downloadTotal);
        transfer.uploadProgress = fraction(progress.uploaded, progress.uploadTotal);
        transfer.bytesReceived = progress.downloaded;
    }

    /// Delivers a transfer once; a transfer aborted meanwhile completes as Aborted whatever arrived.
    void Complete(std::uint64_t id, HttpResponse response, const HttpProgress* progress) {
        const auto found = pending.find(id);
        if (found == pending.end()) {
            return;
        }
        const std::shared_ptr<HttpTransfer> transfer = found->second;
        pending.erase(found);
        if (transfer->abortRequested) {
            response = HttpResponse();
            response.outcome = HttpOutcome::Aborted;
            response.error = "aborted";
        } else if (progress) {
            Apply(*transfer, *progress);
        }
        transfer->response = std::move(response);
        transfer->abort = nullptr;
        transfer->Completed.Raise(transfer->response);
    }

    std::shared_ptr<HttpWorker> worker = std::make_shared<HttpWorker>();
    std::map<std::uint64_t, std::shared_ptr<HttpTransfer>> pending;
    /// Transfers refused before reaching the worker, delivered at the next pump like any other.
    std::vector<HttpFinished> refusals;
    std::uint64_t nextId = 1;
};

namespace Http {

std::shared_ptr<HttpTransfer> Send(HttpRequest request) {
    return Static<HttpEngine>().Send(std::move(request));
}

void Pump() {
    Static<HttpEngine>().Pump();
}

std::size_t PendingCount() {
    return Static<HttpEngine>().PendingCount();
}

void AllowFileRoot(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(root), error);
    if (error) {
        resolved = std::filesystem::absolute(root).lexically_normal();
    }
    auto& roots = Static<HttpEngine>().settings.fileRoots;
    if (std::find(roots.begin(), roots.end(), resolved) == roots.end()) {
        roots.push_back(std::move(resolved));
    }
}

void SetStallSeconds(double seconds) {
    Static<HttpEngine>().settings.stallSeconds = seconds;
}

double StallSeconds() {
    return Static<HttpEngine>().settings.stallSeconds;
}

Status SetExtraCertificateAuthorities(const std::filesystem::path& pemFile) {
    auto& authorities = Static<HttpEngine>().settings.extraAuthorities;
    if (pemFile.empty()) {
        authorities = nullptr;
        return {};
    }
    std::ifstream input(pemFile, std::ios::binary);
    if (!input) {
        return Failure{fmt::format("{}: cannot read", pemFile.string())};
    }
    std::ostringstream text;
    text << input.rdbuf();
    if (CountPemCertificates(text.str()) == 0) {
        return Failure{fmt::format("{}: holds no PEM certificate", pemFile.string())};
    }
    authorities = std::make_shared<const std::string>(text.str());
    return {};
}

bool WaitAll(double seconds) {
    return Static<HttpEngine>().WaitAll(seconds);
}

} // namespace Http
} // namespace korvel
