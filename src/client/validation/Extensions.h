#pragma once

#include "client/models/Nullable.h"

#include <cstddef>
#include <memory>
#include <string_view>

/// Tests of texts and records that the model's rules and the argument checks rest on. Lengths
/// count UTF-16 units, as the backend counts them; white space is Unicode white space.
namespace KorvelLibrary::Validation {

bool IsNull(const Models::String& value);
bool IsNullOrEmpty(const Models::String& value);
/// Null, or empty once white space is trimmed from both ends.
bool IsNullOrEmptyOrWhitespace(const Models::String& value);
bool IsNotNullOrEmptyOrWhiteSpace(const Models::String& value);
/// A null value passes only a minimum of 0.
bool IsLengthAtLeast(const Models::String& value, int min);
/// A null value always passes.
bool IsLengthAtMost(const Models::String& value, int max);
/// Both ends included; a null value passes only a minimum of 0.
bool IsLengthBetween(const Models::String& value, int min, int max);
/// Whether the regular expression (ECMAScript, unanchored unless it anchors itself) matches
/// somewhere in the value; false for a blank value or an invalid expression.
bool IsAMatchFor(const Models::String& value, std::string_view expression);
/// Every character is one of "0" to "9"; true for the empty text, false for null.
bool IsOnlyNumeric(const Models::String& value);

template <class T>
bool IsNull(const std::shared_ptr<T>& value) {
    return value == nullptr;
}
template <class T>
bool IsNotNull(const std::shared_ptr<T>& value) {
    return value != nullptr;
}

/// The length of UTF-8 text in UTF-16 units.
std::size_t Utf16Length(std::string_view text);

} // namespace KorvelLibrary::Validation
