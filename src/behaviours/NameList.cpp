/*
 * Turns a JSON text into a list of strings, passing on the parser's error or adding its own.
 */
#include "behaviours/NameList.h"

#include "base/Json.h"

#include <nlohmann/json.hpp>

namespace Korvel::Behaviours {

korvel::Result<std::vector<std::string>> ParseNameList(std::string_view text) {
    auto parsed = korvel::ParseJson(text, "name list");
    if (!parsed) {
        return korvel::Failure{parsed.Error()};
    }
    std::vector<std::string> names;
    // Must come before the array test, which null would fail.
    if (parsed->is_null()) {
        return names;
    }
    if (!parsed->is_array()) {
        return korvel::Failure{"not a JSON array"};
    }
    for (const korvel::Json& element : *parsed) {
        if (!element.is_string()) {
            // One wrong element refuses the whole list; names read so far are dropped.
            return korvel::Failure{"an element is not a string"};
        }
        names.push_back(element.get<std::string>());
    }
    return names;
}

} // namespace Korvel::Behaviours
