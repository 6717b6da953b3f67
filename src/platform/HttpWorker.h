#pragma once

// The worker side of Http: what the main thread hands over and gets back. Internal to platform/.

#include "platform/Http.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// The settings in force when a transfer was sent; each job carries its own copy.
struct HttpSettings {
    double stallSeconds = 30;
    /// PEM text of the extra certificate authorities; null when none.
    std::shared_ptr<const std::string> extraAuthorities;
    /// Canonical folders below which file:// addresses may be read.
    std::vector<std::filesystem::path> fileRoots;
};

struct HttpJob {
    std::uint64_t id = 0;
    HttpRequest request;
    HttpSettings settings;
};

/// Bytes so far and expected (0 while unknown), either way.
struct HttpProgress {
    std::uint64_t downloaded = 0;
    std::uint64_t downloadTotal = 0;
    std::uint64_t uploaded = 0;
    std::uint64_t uploadTotal = 0;
};

struct HttpFinished {
    std::uint64_t id = 0;
    HttpResponse response;
    HttpProgress progress;
};

/// What the worker produced since the last Take: finished transfers in the order they ended, and
/// the latest progress of those still running.
struct HttpDelivery {
    std::vector<HttpFinished> finished;
    std::map<std::uint64_t, HttpProgress> progress;
};

/// One thread running one curl multi handle (so connections are reused across transfers). Every
/// method is safe to call from any thread; the destructor stops the thread and drops what is left.
class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Start(HttpJob job);
    /// Drops a transfer without delivering it; its partial download is removed.
    void Cancel(std::uint64_t id);
    HttpDelivery Take();
    /// Returns once a finished transfer is waiting to be taken, or after `seconds`.
    void WaitForFinished(double seconds);

private:
    struct Loop;
    std::unique_ptr<Loop> loop;
};

/// The number of PEM certificates in `pem`.
std::size_t CountPemCertificates(std::string_view pem);

} // namespace korvel
