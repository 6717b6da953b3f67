#include "client/http/ApiResponse.h"

namespace KorvelLibrary::Http {

ApiResponse::ApiResponse(int httpCode, std::string content, HeaderMap headers, std::string httpMessage)
    : success(httpCode >= 200 && httpCode <= 299), httpCode(httpCode), message(std::move(httpMessage)),
      headers(std::move(headers)), content(std::move(content)) {}

std::optional<std::string> ApiResponse::Header(const std::string& name) const {
    const auto found = headers.find(name);
    if (found == headers.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace KorvelLibrary::Http
