/*
 * Plain string work on borrowed views: trimming, splitting, comparing, parsing and printing
 * numbers, and converting between UTF-8 and code points. The number parsers build on each other:
 * ParseInt narrows what ParseInteger accepts, and ParseFloat narrows what ParseDouble accepts, so
 * white space and a leading plus are handled in the two wide versions. Failed parses come back as
 * an empty optional, not as an exception. The UTF-8 check is a round trip through the decoder and
 * encoder, so those two must keep agreeing on what they replace.
 */
#include "base/Text.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace korvel::Text {

// Returns a view into the caller's characters, not a copy, so the result is valid only as long as
// they are. The white space set is spelled out here and does not depend on the locale. Text of
// nothing but white space becomes empty.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Without skipEmpty there is one more part than there are separators: "a,,b" gives "a", "" and
// "b", "a," gives "a" and "", and empty text gives a single empty part. With skipEmpty, empty text
// gives an empty list.
std::vector<std::string> Split(std::string_view text, char separator, bool skipEmpty) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!skipEmpty || !part.empty()) {
            parts.emplace_back(part);
        }
        if (end == std::string_view::npos) {
            break;
        }
        // After a trailing separator this equals text.size(), which substr still accepts, giving
        // the empty last part.
        start = end + 1;
    }
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += parts[i];
    }
    return joined;
}

// Bytes outside A to Z are kept, so multi-byte UTF-8 characters pass through unharmed.
std::string ToLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

std::string ToUpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char, which bytes from 0x80 up can
        // be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first, since the unsigned subtraction would wrap for a suffix longer
    // than the text.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would be found at start again and again without moving forward, and the
    // loop would not end.
    if (from.empty()) {
        return std::string(text);
    }
    std::string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(from, start);
        if (found == std::string_view::npos) {
            result += text.substr(start);
            return result;
        }
        result += text.substr(start, found - start);
        result += to;
        // The search goes on behind the match in the source text, so inserted text is not searched
        // again. Replacing "aa" by "b" in "aaa" gives "ba".
        start = found + from.size();
    }
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus, so it is taken off here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12px"; a value too large for long long is
    // reported through error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    const auto value = ParseInteger(text);
    // The range is checked on the wide value, before the cast could change it: "2147483648" parses
    // as long long but yields nothing here.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // The text must end in a digit or a point, so "5." and "1e5" go on to from_chars while "inf"
    // and "nan" stop here.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    const auto value = ParseDouble(text);
    // This limit is the largest finite float. Converting a larger double to float would be
    // undefined, so such values yield nothing.
    if (!value || std::fabs(*value) > 3.4028234663852886e38) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::string FormatFloat(float value) {
    return fmt::format("{}", value);
}
std::string FormatDouble(double value) {
    return fmt::format("{}", value);
}

// Works on one lead byte at a time: its top bits give the length, its low bits the first part of
// the code, and each continuation byte adds six bits. The bytes C3 A9 give 3, then 3 * 64 + 0x29 =
// 0xE9.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1f
                        : length == 3 ? lead & 0x0f
                                      : lead & 0x07;
        // The bounds test comes before the loop that reads text[i + k], so a sequence cut off at
        // the end is refused without reading past it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3f);
        }
        // Smallest code that needs each length, indexed by length. It refuses overlong forms: C0
        // 80 decodes to 0, below the 0x80 that two bytes must reach.
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (code < minimum[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))) {
            valid = false;
        }
        if (valid) {
            result.push_back(code);
            i += length;
        } else {
            result.push_back(U'\uFFFD');
            // Only one byte is skipped, so decoding picks up again at the very next byte. C0 80
            // therefore becomes two replacement characters.
            ++i;
        }
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t code : text) {
        // Surrogates and codes above 0x10FFFF have no UTF-8 form and are written as U+FFFD,
        // matching the decoder.
        if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            code = U'\uFFFD';
        }
        if (code < 0x80) {
            result.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            result.push_back(static_cast<char>(0xc0 | (code >> 6)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        } else if (code < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
            result.push_back(static_cast<char>(0xe0 | (code >> 12)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        } else {
            result.push_back(static_cast<char>(0xf0 | (code >> 18)));
            result.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        }
    }
    return result;
}

bool IsValidUtf8(std::string_view text) {
    // Each byte that fails to decode comes back as the three bytes of U+FFFD, so the result
    // differs from the input. A U+FFFD properly encoded in the text itself survives the round trip
    // and counts as valid.
    return EncodeUtf8(DecodeUtf8(text)) == text;
}

} // namespace korvel::Text
