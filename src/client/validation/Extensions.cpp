/*
 * Implements the text tests behind the argument checks and the PIN rule. Blank tests and lengths
 * decode UTF-8 to code points first, while the digit test and the regular expression work on
 * bytes. Each test settles null before it reads the text.
 */
#include "client/validation/Extensions.h"

#include "base/Text.h"

#include <regex>

namespace KorvelLibrary::Validation {
namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

} // namespace

bool IsNull(const Models::String& value) {
    return !value;
}

bool IsNullOrEmpty(const Models::String& value) {
    return !value || value->empty();
}

bool IsNullOrEmptyOrWhitespace(const Models::String& value) {
    if (!value) {
        return true;
    }
    // Stops at the first character that is not white space; an empty text never enters the loop
    // and so counts as blank.
    for (char32_t c : korvel::Text::DecodeUtf8(*value)) {
        if (!IsWhiteSpace(c)) {
            return false;
        }
    }
    return true;
}

bool IsNotNullOrEmptyOrWhiteSpace(const Models::String& value) {
    return !IsNullOrEmptyOrWhitespace(value);
}

bool IsLengthAtLeast(const Models::String& value, int min) {
    if (!value) {
        return min == 0;
    }
    // The signed cast keeps the comparison right for a negative minimum, which would otherwise
    // convert to a huge unsigned number.
    return static_cast<long long>(Utf16Length(*value)) >= min;
}

bool IsLengthAtMost(const Models::String& value, int max) {
    return !value || static_cast<long long>(Utf16Length(*value)) <= max;
}

bool IsLengthBetween(const Models::String& value, int min, int max) {
    if (!value) {
        return min == 0;
    }
    const auto length = static_cast<long long>(Utf16Length(*value));
    return length >= min && length <= max;
}

bool IsAMatchFor(const Models::String& value, std::string_view expression) {
    if (IsNullOrEmptyOrWhitespace(value)) {
        return false;
    }
    // The pattern is compiled anew on each call. Construction and search both sit inside the try,
    // so a regex_error from either becomes a plain false.
    try {
        const std::regex pattern(expression.begin(), expression.end());
        return std::regex_search(*value, pattern);
    } catch (const std::regex_error&) {
        return false;
    }
}

bool IsOnlyNumeric(const Models::String& value) {
    if (!value) {
        return false;
    }
    // Going byte by byte is enough: every byte of a multi-byte UTF-8 character lies outside "0" to
    // "9", so digits of other scripts fail.
    for (char c : *value) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (char32_t c : korvel::Text::DecodeUtf8(text)) {
        // Code points from 0x10000 up take a surrogate pair: "a" followed by U+1F600 is five bytes
        // of UTF-8 but 1 + 2 = 3 units.
        units += c >= 0x10000 ? 2 : 1;
    }
    return units;
}

} // namespace KorvelLibrary::Validation
