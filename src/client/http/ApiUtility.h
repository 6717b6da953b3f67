#pragma once

#include <string_view>

namespace KorvelLibrary::Http::ApiUtility {

/// An absolute address with the scheme http or https and a host; false for blank text.
bool IsValidUri(std::string_view uri);
/// JSON of any shape once surrounding white space is trimmed; false for blank text.
bool IsValidJson(std::string_view json);

} // namespace KorvelLibrary::Http::ApiUtility
