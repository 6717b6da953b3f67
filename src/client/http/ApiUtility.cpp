#include "client/http/ApiUtility.h"

#include "base/Text.h"
#include "platform/Uri.h"

#include <nlohmann/json.hpp>

namespace KorvelLibrary::Http::ApiUtility {

bool IsValidUri(std::string_view uri) {
    if (korvel::Text::Trim(uri).empty()) {
        return false;
    }
    const korvel::Result<korvel::Uri> parsed = korvel::Uri::ParseAbsolute(uri);
    return parsed && (parsed->scheme == "http" || parsed->scheme == "https") && !parsed->host.empty();
}

bool IsValidJson(std::string_view json) {
    const std::string_view trimmed = korvel::Text::Trim(json);
    return !trimmed.empty() && nlohmann::json::accept(trimmed.begin(), trimmed.end());
}

} // namespace KorvelLibrary::Http::ApiUtility
