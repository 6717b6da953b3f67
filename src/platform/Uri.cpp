/*
 * Splits, checks, resolves and escapes addresses through uriparser's C interface, copying the
 * results out into strings. Parsing goes through ParsedUri, whose ranges point into the caller's
 * text, so that text must outlive it. Components keep their percent-encoding when they are copied;
 * decoding is left to Segments, which splits first, or to a caller of Unescape.
 */
#include "platform/Uri.h"

#include "base/Text.h"

#include <fmt/core.h>
#include <uriparser/Uri.h>

namespace korvel {
namespace {

/// A parsed uriparser address that frees its members; its ranges point into the parsed text.
struct ParsedUri {
    UriUriA uri{};
    // Set once `uri` holds members to free. Resolve fills `uri` without Parse and sets this
    // itself.
    bool parsed = false;

    ParsedUri() = default;
    // A copy would free the same members a second time.
    ParsedUri(const ParsedUri&) = delete;
    ParsedUri& operator=(const ParsedUri&) = delete;
    ~ParsedUri() {
        if (parsed) {
            uriFreeUriMembersA(&uri);
        }
    }

    /// Fails with the position of the first character that does not fit.
    Status Parse(std::string_view text) {
        const char* errorPos = nullptr;
        if (uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &errorPos) != URI_SUCCESS) {
            // Counts from zero, so the space in "a b" is reported at character 1; 0 also stands in
            // when uriparser gives no position.
            const auto at = errorPos ? errorPos - text.data() : 0;
            return Failure{fmt::format("'{}': not a valid address (at character {})", text, at)};
        }
        parsed = true;
        return {};
    }

    // "//host/a" has a host but no scheme, so it counts as relative.
    bool IsAbsolute() const { return uri.scheme.first != nullptr; }
};

// An absent range and an empty one both give "", so "a:b?" and "a:b" end up with the same query.
std::string Range(const UriTextRangeA& range) {
    return range.first ? std::string(range.first, range.afterLast) : std::string();
}

std::string PathOf(const UriUriA& uri) {
    if (!uri.pathHead) {
        return {};
    }
    std::string path = (uri.hostText.first || uri.absolutePath) ? "/" : "";
    for (const UriPathSegmentA* segment = uri.pathHead; segment; segment = segment->next) {
        if (segment != uri.pathHead) {
            path += '/';
        }
        path += Range(segment->text);
    }
    return path;
}

} // namespace

Result<Uri> Uri::ParseAbsolute(std::string_view text) {
    ParsedUri parsed;
    if (Status status = parsed.Parse(text); !status) {
        return Failure{status.Error()};
    }
    if (!parsed.IsAbsolute()) {
        return Failure{fmt::format("'{}': not an absolute address (no scheme)", text)};
    }
    const UriUriA& uri = parsed.uri;
    Uri result;
    // The scheme alone is folded to lower case; the host keeps the case it was given in.
    result.scheme = Text::ToLowerAscii(Range(uri.scheme));
    result.userInfo = Range(uri.userInfo);
    result.host = Range(uri.hostText);
    if (uri.portText.first && uri.portText.first != uri.portText.afterLast) {
        const std::optional<int> port = Text::ParseInt(Range(uri.portText));
        if (!port || *port < 0 || *port > 65535) {
            return Failure{fmt::format("'{}': port out of range", text)};
        }
        result.port = *port;
    }
    result.path = PathOf(uri);
    result.query = Range(uri.query);
    result.fragment = Range(uri.fragment);
    return result;
}

bool Uri::IsWellFormed(std::string_view text, bool allowRelative) {
    ParsedUri parsed;
    return parsed.Parse(text).Ok() && (allowRelative || parsed.IsAbsolute());
}

Result<std::string> Uri::Resolve(std::string_view base, std::string_view reference) {
    ParsedUri parsedBase;
    ParsedUri parsedReference;
    if (Status status = parsedBase.Parse(base); !status) {
        return Failure{status.Error()};
    }
    if (!parsedBase.IsAbsolute()) {
        return Failure{fmt::format("'{}': a base address must be absolute", base)};
    }
    if (Status status = parsedReference.Parse(reference); !status) {
        return Failure{status.Error()};
    }
    ParsedUri resolved;
    // Strict resolution takes a reference with a scheme as absolute even when the base has the
    // same one: "http:g" stays "http:g".
    if (uriAddBaseUriExA(&resolved.uri, &parsedReference.uri, &parsedBase.uri, URI_RESOLVE_STRICTLY) !=
        URI_SUCCESS) {
        return Failure{fmt::format("'{}' cannot be resolved against '{}'", reference, base)};
    }
    // From here on the destructor has to free the resolved members.
    resolved.parsed = true;
    int length = 0;
    if (uriToStringCharsRequiredA(&resolved.uri, &length) != URI_SUCCESS) {
        return Failure{fmt::format("'{}' cannot be resolved against '{}'", reference, base)};
    }
    // The required length leaves out the terminator that uriToStringA writes, hence one character
    // more, cut off again below.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (uriToStringA(text.data(), &resolved.uri, length + 1, nullptr) != URI_SUCCESS) {
        return Failure{fmt::format("'{}' cannot be resolved against '{}'", reference, base)};
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Uri::EscapeComponent(std::string_view text) {
    // Each byte takes at most three characters ("%XX"), plus the terminator.
    std::string escaped(text.size() * 3 + 1, '\0');
    // The flags keep a space as "%20", not "+", and encode line breaks byte by byte. Normalising
    // breaks would turn one "\n" into six characters and overrun the buffer.
    const char* end =
        uriEscapeExA(text.data(), text.data() + text.size(), escaped.data(), URI_FALSE, URI_FALSE);
    escaped.resize(static_cast<std::size_t>(end - escaped.data()));
    return escaped;
}

std::string Uri::Unescape(std::string_view text, bool plusAsSpace) {
    std::string unescaped(text);
    // Decoding can only shorten the text, so it is done in place, up to the terminator that
    // std::string keeps. Encoded line breaks come out as they were written.
    const char* end =
        uriUnescapeInPlaceExA(unescaped.data(), plusAsSpace ? URI_TRUE : URI_FALSE, URI_BR_DONT_TOUCH);
    unescaped.resize(static_cast<std::size_t>(end - unescaped.data()));
    return unescaped;
}

std::vector<std::string> Uri::Segments() const {
    std::vector<std::string> segments;
    if (path.empty()) {
        return segments;
    }
    const std::string_view relative = path.front() == '/' ? std::string_view(path).substr(1) : path;
    // Splitting before decoding keeps an encoded slash inside its segment: "/a%2Fb/c" gives "a/b"
    // and "c".
    for (const std::string& segment : Text::Split(relative, '/')) {
        segments.push_back(Unescape(segment));
    }
    return segments;
}

} // namespace korvel
