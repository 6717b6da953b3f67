#pragma once

// Reading the stored records' JSON: members by their exact names, absent ones left at their
// defaults, a member of the wrong type an error. Internal to the record mappings.

#include "base/Json.h"
#include "base/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Korvel::FieldJson {

class Reader {
public:
    Reader(const korvel::Json& object, std::string_view source) : object(object), source(source) {}

    void Read(const char* key, std::string& field) {
        if (const korvel::Json* value = Find(key)) {
            if (value->is_string()) {
                field = value->get<std::string>();
            } else if (!value->is_null()) {
                Fail(key, "a text");
            }
        }
    }
    void Read(const char* key, bool& field) {
        if (const korvel::Json* value = Find(key)) {
            value->is_boolean() ? void(field = value->get<bool>()) : Fail(key, "true or false");
        }
    }
    void Read(const char* key, int& field) {
        if (const korvel::Json* value = Find(key)) {
            value->is_number_integer() ? void(field = value->get<int>()) : Fail(key, "a whole number");
        }
    }
    const korvel::Json* Find(const char* key) const {
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }
    void Fail(const char* key, const char* expected) {
        if (error.empty()) {
            error = std::string(source) + ": \"" + key + "\" is not " + expected;
        }
    }
    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

private:
    const korvel::Json& object;
    std::string_view source;
    std::string error;
};

/// The object in `json`, or why there is none.
inline korvel::Result<korvel::Json> ParseObject(std::string_view json, std::string_view source) {
    auto parsed = korvel::ParseJson(json, source);
    if (!parsed) {
        return parsed;
    }
    if (!parsed->is_object()) {
        return korvel::Failure{std::string(source) + ": not a JSON object"};
    }
    return parsed;
}

} // namespace Korvel::FieldJson
