/*
 * Escapes a configured address and then either passes it to the platform to open or sends a
 * background request and logs the outcome. Init calls FormatAddress before choosing a route, so
 * both use the same escaped text, and a failure there ends the run. The background route starts
 * Ping as a task on the scene's TheKorvel object and accepts only http and https.
 */
#include "behaviours/actions/OpenURL.h"

#include "base/Log.h"
#include "base/Text.h"
#include "core/TheKorvel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Task.h"
#include "platform/Http.h"
#include "platform/phone/Application.h"

#include <fmt/format.h>

#include <memory>

namespace Korvel::Behaviours {

namespace {

bool IsUnreservedOrReserved(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // The percent sign is not listed, so an address that is already escaped is escaped again:
    // "%20" becomes "%2520".
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = 1;
        char32_t code = c;
        // The lead byte gives the sequence length and its low bits start the code point; length 0
        // marks bytes that cannot lead, 0x80 to 0xC1 and 0xF5 upwards. For C3 A9, code starts as 3
        // and becomes (3 << 6) | 0x29 = 0xE9.
        if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else if (c >= 0xE0) {
            length = c <= 0xEF ? 3 : 0;
            code = c & 0x0F;
        } else if (c >= 0xC2) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0x80) {
            length = 0;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end never
        // indexes past the text.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Two-byte forms need no test here because the leads C0 and C1 were already refused; E0 80
        // 80 decodes to 0 and fails as overlong.
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool IsWebAddress(std::string_view address) {
    // Without "://" the whole text is lowered here, and the test below then refuses it.
    const std::string lower = korvel::Text::ToLowerAscii(address.substr(0, address.find("://")));
    return address.find("://") != std::string_view::npos && (lower == "http" || lower == "https");
}

// Takes the address by value so that the coroutine owns its copy after Init has returned.
korvel::Task Ping(std::string address) {
    korvel::HttpRequest request;
    request.url = std::move(address);
    const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
    auto answered = korvel::WaitUntilDone(transfer);
    co_await answered;
    const korvel::HttpResponse& response = transfer->Response();
    std::string text = response.IsNetworkError() ? "Ping error: " + response.error : "Ping success";
    if (!response.body.empty()) {
        text += "\nResponse: " + response.body;
    }
    korvel::Log::Info("{}", text);
}

} // namespace

korvel::Result<std::string> OpenURL::FormatAddress(std::string_view url) {
    std::string address(korvel::Text::Trim(url));
    if (address.find("://") == std::string::npos) {
        address = "http://" + address;
    }
    const std::size_t split = address.find("://");
    const std::string_view rest = std::string_view(address).substr(split + 3);
    if (!IsUtf8(rest)) {
        return korvel::Failure{"the address is not UTF-8 text"};
    }
    std::string escaped = address.substr(0, split + 3);
    for (const char c : rest) {
        // Unsigned, so that bytes from 0x80 up format as two hex digits: "é" gives "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreservedOrReserved(byte)) {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

void OpenURL::Init() {
    if (URL.empty()) {
        korvel::Log::Warning("URL null when initing OpenURL");
        return;
    }
    auto address = FormatAddress(URL);
    if (!address) {
        // Nothing is opened for an address that could not be written.
        korvel::Log::Warning("Caught exception when handing URL escape: {}", address.Error());
        return;
    }
    if (!GETOnly) {
        korvel::Application::OpenUrl(*address);
        return;
    }
    auto* host = gameObject().GetScene().FindObjectOfType<TheKorvel>();
    if (!host) {
        korvel::Log::Warning("the korvel null when getonly url");
        return;
    }
    // Only web addresses are called: a background GET never reads local files.
    if (!IsWebAddress(*address)) {
        korvel::Log::Warning("Not calling {}: only http and https addresses are called", *address);
        return;
    }
    host->StartTask(Ping(*address));
}

} // namespace Korvel::Behaviours
