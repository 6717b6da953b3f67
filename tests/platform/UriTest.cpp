/*
 * Checks the Uri type against literal addresses: splitting into parts, well-formedness, resolving
 * a reference against a base, and percent-escaping. ParseAbsolute and Resolve hand back a Result,
 * so success is asserted before the value is read. The tables loop over small cases and print the
 * input on a mismatch.
 */
#include "platform/Uri.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(UriTest, ParsesTheComponentsOfAnAbsoluteAddress) {
    // The scheme is lowered but the host keeps its case. The path and query stay escaped;
    // Segments() decodes, so "b%20c" becomes "b c", and both the double and the trailing slash
    // give an empty segment.
    const Result<Uri> uri = Uri::ParseAbsolute("HTTPS://user:pw@Example.com:8443/a/b%20c//d/?q=1&r=%2F#top");
    ASSERT_TRUE(uri.Ok()) << uri.Error();
    EXPECT_EQ(uri->scheme, "https");
    EXPECT_EQ(uri->userInfo, "user:pw");
    EXPECT_EQ(uri->host, "Example.com");
    EXPECT_EQ(uri->port, 8443);
    EXPECT_EQ(uri->path, "/a/b%20c//d/");
    EXPECT_EQ(uri->query, "q=1&r=%2F");
    EXPECT_EQ(uri->fragment, "top");
    EXPECT_EQ(uri->Segments(), (std::vector<std::string>{"a", "b c", "", "d", ""}));

    struct Case {
        const char* text;
        const char* host;
        int port;
        const char* path;
    };
    // A port of 0 means none was written. The brackets of an IPv6 host are dropped, and mailto has
    // a path but no host.
    for (const Case& test :
         {Case{"http://h", "h", 0, ""}, Case{"file:///tmp/x%41", "", 0, "/tmp/x%41"},
          Case{"mailto:a@b.c", "", 0, "a@b.c"}, Case{"http://[::1]:80/", "::1", 80, "/"}}) {
        const Result<Uri> parsed = Uri::ParseAbsolute(test.text);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        EXPECT_EQ(parsed->host, test.host) << test.text;
        EXPECT_EQ(parsed->port, test.port) << test.text;
        EXPECT_EQ(parsed->path, test.path) << test.text;
    }
}

TEST(UriTest, RefusesWhatIsNotAWellFormedAbsoluteAddress) {
    for (const char* text :
         {"relative/path", "//host/path", "", "http://bad host/", "http://h:99999/", "http://h/%zz"}) {
        const Result<Uri> uri = Uri::ParseAbsolute(text);
        EXPECT_FALSE(uri.Ok()) << text;
        // The message must quote the refused text, so an empty input has to show up as ''.
        EXPECT_NE(uri.Error().find(std::string("'") + text + "'"), std::string::npos) << uri.Error();
    }

    struct Case {
        const char* text;
        bool absolute;
        bool relative;
    };
    // With true, relative references pass in addition to absolute ones; malformed text fails
    // either way.
    for (const Case& test : {Case{"http://a/b?c#d", true, true}, Case{"urn:isbn:0451450523", true, true},
                             Case{"/a/b", false, true}, Case{"?q=1", false, true}, Case{"a b", false, false},
                             Case{"http://a/%zz", false, false}, Case{"http://a/[x]", false, false}}) {
        EXPECT_EQ(Uri::IsWellFormed(test.text, false), test.absolute) << test.text;
        EXPECT_EQ(Uri::IsWellFormed(test.text, true), test.relative) << test.text;
    }
}

TEST(UriTest, ResolvesReferencesAgainstABase) {
    // The reference resolution examples of RFC 3986, section 5.4.
    const char* base = "http://a/b/c/d;p?q";
    // "../../../g" climbs one level more than /b/c/ has, and the surplus is dropped at the root.
    // "?y" keeps "d;p" and replaces the query; "" keeps both.
    const std::pair<const char*, const char*> cases[] = {
        {"g", "http://a/b/c/g"},      {"./g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},         {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"}, {"#s", "http://a/b/c/d;p?q#s"},
        {"../../../g", "http://a/g"}, {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {"", "http://a/b/c/d;p?q"},   {"g:h", "g:h"},
    };
    for (const auto& [reference, expected] : cases) {
        const Result<std::string> resolved = Uri::Resolve(base, reference);
        ASSERT_TRUE(resolved.Ok()) << resolved.Error();
        EXPECT_EQ(*resolved, expected) << reference;
    }
    EXPECT_FALSE(Uri::Resolve("/relative/base", "g").Ok());
    EXPECT_FALSE(Uri::Resolve(base, "a b").Ok());
}

TEST(UriTest, EscapesAndUnescapesComponents) {
    // Escaping works per UTF-8 byte with uppercase hex digits, so one ü becomes %C3%BC.
    EXPECT_EQ(Uri::EscapeComponent("a b/c?d=e&f+g~-._\xc3\xbc%"), "a%20b%2Fc%3Fd%3De%26f%2Bg~-._%C3%BC%25");
    EXPECT_EQ(Uri::EscapeComponent(""), "");

    EXPECT_EQ(Uri::Unescape("a%20b+c%2Fd"), "a b+c/d");
    // A plus turns into a space only when the second argument asks for it.
    EXPECT_EQ(Uri::Unescape("a%20b+c", true), "a b c");
    EXPECT_EQ(Uri::Unescape("100%zz%4"), "100%zz%4"); // invalid sequences stay
    EXPECT_EQ(Uri::Unescape("%C3%bc"), "\xc3\xbc");

    const std::string text = "ünïcödé / ?&=+#% \t~";
    EXPECT_EQ(Uri::Unescape(Uri::EscapeComponent(text)), text);
}

} // namespace
} // namespace korvel
