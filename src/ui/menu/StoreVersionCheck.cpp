/*
 * Fetches a small text file over HTTP and compares the number in it with the app's own version.
 * Run waits for the answer and hands its body to IsOlder, which turns both sides into integers
 * through WholeNumber. A parse error travels back as a Failure and ends in the log, so the
 * callback runs only on a clear result.
 */
#include "ui/menu/StoreVersionCheck.h"

#include "base/Log.h"
#include "client/Config.h"
#include "platform/Http.h"
#include "platform/phone/Application.h"

#include <charconv>
#include <string>

namespace Korvel {
namespace {

// Outer whitespace is dropped, so a file that ends in a line break still parses. The rest must be
// one integer and nothing else: "2101\n" gives 2101, while "21 01", blank text or a value too
// large for long long fails.
korvel::Result<long long> WholeNumber(std::string_view text, std::string_view what) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string_view trimmed =
        first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
    long long value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) {
        return korvel::Failure{std::string(what) + " \"" + std::string(text) + "\" is not a whole number"};
    }
    return value;
}

} // namespace

korvel::Result<bool> StoreVersionCheck::IsOlder(std::string_view appVersion, std::string_view versionFile) {
    std::string joined;
    for (const char c : appVersion) {
        if (c != '.') {
            joined += c;
        }
    }
    auto app = WholeNumber(joined, "The app's version");
    if (!app) {
        return korvel::Failure{app.Error()};
    }
    auto store = WholeNumber(versionFile, "The store's version");
    if (!store) {
        return korvel::Failure{store.Error()};
    }
    // Equal versions do not count as older: 2101 against 2101 gives false, 2101 against 2102 gives
    // true.
    return *app < *store;
}

// The callback is taken by value, so the coroutine holds its own copy while it waits.
korvel::Task StoreVersionCheck::Run(std::function<void()> tooOld) {
    korvel::HttpRequest request;
    request.url = Config::Current().FileHostURL + VersionFilePath;
    const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
    auto answered = korvel::WaitUntilDone(transfer);
    co_await answered;
    const korvel::HttpResponse& response = transfer->Response();
    if (!response.Succeeded()) {
        korvel::Log::Info("Huawei version check error: {}", response.ErrorText());
        co_return;
    }
    const auto older = IsOlder(korvel::Application::Version(), response.body);
    if (!older) {
        korvel::Log::Info("Version check failed: {}", older.Error());
    } else if (*older) {
        tooOld();
    }
}

} // namespace Korvel
