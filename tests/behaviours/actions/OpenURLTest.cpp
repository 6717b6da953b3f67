/*
 * Covers the step from a typed URL to the address that is opened. The first test feeds the
 * formatter alone with a table of inputs; the second launches the behaviour and reads the
 * application's list of opened addresses and the log.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/actions/OpenURL.h"
#include "platform/phone/Application.h"

namespace Korvel::testing {
namespace {

using Behaviours::OpenURL;

TEST(OpenURLAddress, IsTrimmedGivenASchemeAndEscapedAfterIt) {
    struct Case {
        const char* url;
        const char* address;
    };
    // Blanks, quotes, brackets such as < and {, and a lone percent sign are escaped, while the
    // characters that give an address its structure stay. Letters beyond ASCII are escaped byte by
    // byte, so é becomes %C3%A9.
    const Case cases[] = {
        {"  example.com/a b/c  ", "http://example.com/a%20b/c"},
        {"https://example.com/?q=1&r=[2]#top", "https://example.com/?q=1&r=[2]#top"},
        {"myapp://open/some thing://x", "myapp://open/some%20thing://x"},
        {"http://example.com/100%", "http://example.com/100%25"},
        {"http://example.com/\"<{|}>\"", "http://example.com/%22%3C%7B%7C%7D%3E%22"},
        {"http://example.com/caf\xC3\xA9", "http://example.com/caf%C3%A9"},
    };
    for (const Case& c : cases) {
        auto address = OpenURL::FormatAddress(c.url);
        ASSERT_TRUE(address) << c.url;
        EXPECT_EQ(*address, c.address);
    }
    // A lead byte without its continuation is not valid UTF-8, so there is no address.
    EXPECT_FALSE(OpenURL::FormatAddress("http://example.com/\xC3"));
    EXPECT_FALSE(OpenURL::FormatAddress("http://example.com/\xED\xA0\x80")); // a surrogate
}

TEST_F(BehavioursTest, OpenURLOpensTheSameAddressAtEachLaunchAndNothingForAnUnwritableOne) {
    // Taken by reference, so that later launches show up in it.
    auto& opened = korvel::Application::State().openedUrls;
    opened.clear();
    auto* open = Add<OpenURL>();
    EXPECT_FALSE(open->InitInStart);
    open->URL = " example.com/a b ";
    open->Init();
    // The second launch must format the original URL again and not its own earlier result, in
    // which the percent sign of %20 could be escaped once more.
    open->Init();
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.com/a%20b", "http://example.com/a%20b"}));

    opened.clear();
    open->URL = "http://example.com/\xFF";
    open->Init();
    open->URL = "";
    open->Init();
    open->URL = "file:///etc/passwd";
    open->Init();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Logged("Caught exception when handing URL escape: "));
    EXPECT_TRUE(Logged("URL null when initing OpenURL"));

    open->GETOnly = true;
    open->URL = "example.com";
    open->Init();
    EXPECT_TRUE(Logged("the korvel null when getonly url"));
}

} // namespace
} // namespace Korvel::testing
