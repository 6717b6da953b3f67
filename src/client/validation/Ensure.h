#pragma once

#include "base/Result.h"
#include "client/models/Nullable.h"

#include <memory>
#include <string_view>

/// The argument checks that the client's operations run before they queue anything. A failure
/// names the argument: "Must not be an empty string (Parameter 'campaignId')".
namespace KorvelLibrary::Helpers::Ensure {

korvel::Failure ArgumentError(std::string_view message, std::string_view name);
korvel::Failure ArgumentNullError(std::string_view name);

/// Fails for a missing record.
template <class T>
korvel::Status ArgumentNotNull(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value) {
        return ArgumentNullError(name);
    }
    return {};
}
/// Fails with "Must not be an empty string" for a null, empty or blank text.
korvel::Status ArgumentNotNullOrEmptyString(const Models::String& value, std::string_view name);
/// Fails with "Must be a valid X.Y.Z version string" unless the text is one to three
/// dot-separated groups of digits.
korvel::Status ArgumentIsAVersionString(const Models::String& value, std::string_view name);

/// The pattern of a version string.
inline constexpr std::string_view VersionPattern = "^(\\d+\\.)?(\\d+\\.)?(\\d+)$";

} // namespace KorvelLibrary::Helpers::Ensure
