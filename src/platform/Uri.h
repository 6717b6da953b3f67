#pragma once

#include "base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// An RFC 3986 address, parsed by uriparser.
struct Uri {
    /// In lower case.
    std::string scheme;
    std::string userInfo;
    std::string host;
    /// 0 when none is given.
    int port = 0;
    /// Percent-encoded as given, with its leading "/" when absolute.
    std::string path;
    /// Without "?"; empty when none.
    std::string query;
    std::string fragment;

    /// An absolute address ("scheme:..."); fails on anything else.
    static Result<Uri> ParseAbsolute(std::string_view text);
    /// Whether `text` is a well-formed absolute address, or (with `allowRelative`) a relative reference.
    static bool IsWellFormed(std::string_view text, bool allowRelative);
    /// `reference` resolved against `base`.
    static Result<std::string> Resolve(std::string_view base, std::string_view reference);

    /// Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), for a
    /// path segment or a query value.
    static std::string EscapeComponent(std::string_view text);
    /// Decodes %XX sequences (and, with `plusAsSpace`, "+"); invalid sequences stay as they are.
    static std::string Unescape(std::string_view text, bool plusAsSpace = false);
    /// The path's segments, unescaped: "/a/b%20c//" gives "a", "b c", "", "".
    std::vector<std::string> Segments() const;
};

} // namespace korvel
