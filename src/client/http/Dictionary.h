#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KorvelLibrary::Http {

/// Names and values in the order given: request headers, query parameters, form fields.
using Dictionary = std::vector<std::pair<std::string, std::string>>;

/// The value of `name` (compared exactly), or null.
inline const std::string* Find(const Dictionary& dictionary, std::string_view name) {
    for (const auto& [key, value] : dictionary) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

} // namespace KorvelLibrary::Http
