/*
 * Wraps nlohmann JSON so that malformed text comes back as a Failure instead of an exception, and
 * member lookup tolerates a difference in letter case.
 */
#include "base/Json.h"

#include "base/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvel {

Result<Json> ParseJson(std::string_view text, std::string_view source) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        return Failure{fmt::format("{}: not valid JSON ({})", source, error.what())};
    }
}

const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto exact = object.find(key);
    if (exact != object.end()) {
        return &*exact;
    }
    // Reached only without an exact match; if several keys differ only by case, the first in
    // iteration order wins.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (Text::EqualsIgnoreCase(it.key(), key)) {
            return &it.value();
        }
    }
    return nullptr;
}

std::string DumpJson(const Json& value, int indent) {
    // Invalid UTF-8 is replaced instead of making dump throw.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace korvel
