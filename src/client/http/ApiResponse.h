#pragma once

#include "platform/Http.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace KorvelLibrary::Http {

/// One answer of the backend. A failure of the transport (no connection, time-out) is an answer
/// too: code 0 and the transport's error text as its message.
class ApiResponse {
public:
    /// Header names compare without regard to letter case.
    using HeaderMap = std::map<std::string, std::string, korvel::HeaderNameLess>;

    ApiResponse() = default;
    /// `Success` follows from the code: 200 to 299.
    ApiResponse(int httpCode, std::string content, HeaderMap headers, std::string httpMessage);

    bool Success() const { return success; }
    /// The HTTP status; 0 when no answer came.
    int HttpCode() const { return httpCode; }
    /// The transport's error text, or "-" when there was none.
    const std::string& Message() const { return message; }
    /// The answer's header fields, the first value of each name.
    const HeaderMap& Headers() const { return headers; }
    /// The body as text; empty when there was none.
    const std::string& Content() const { return content; }

    /// A header's value, or nothing.
    std::optional<std::string> Header(const std::string& name) const;

private:
    bool success = false;
    int httpCode = 0;
    std::string message;
    HeaderMap headers;
    std::string content;
};

} // namespace KorvelLibrary::Http
