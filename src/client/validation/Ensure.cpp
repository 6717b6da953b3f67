/*
 * Turns failed argument checks into failures that name the argument; the tests themselves come
 * from Validation, and a default Status means the argument passed.
 */
#include "client/validation/Ensure.h"

#include "client/validation/Extensions.h"

#include <fmt/core.h>

namespace KorvelLibrary::Helpers::Ensure {

korvel::Failure ArgumentError(std::string_view message, std::string_view name) {
    return korvel::Failure{fmt::format("{} (Parameter '{}')", message, name)};
}

korvel::Failure ArgumentNullError(std::string_view name) {
    return ArgumentError("Value cannot be null.", name);
}

korvel::Status ArgumentNotNullOrEmptyString(const Models::String& value, std::string_view name) {
    if (Validation::IsNullOrEmptyOrWhitespace(value)) {
        return ArgumentError("Must not be an empty string", name);
    }
    return {};
}

korvel::Status ArgumentIsAVersionString(const Models::String& value, std::string_view name) {
    if (!Validation::IsAMatchFor(value, VersionPattern)) {
        return ArgumentError("Must be a valid X.Y.Z version string", name);
    }
    return {};
}

} // namespace KorvelLibrary::Helpers::Ensure
