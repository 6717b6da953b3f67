#include "platform/Hash.h"

#include "base/Clock.h"
#include "base/Statics.h"

#include <gtest/gtest.h>

#include <set>

namespace korvel {
namespace {

std::string Hex(const std::array<std::uint8_t, 32>& digest) {
    return Hash::ToHex(digest.data(), digest.size());
}

TEST(Hash, Sha256MatchesKnownDigests) {
    const struct {
        std::string data;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hash::Sha256Hex(c.data), c.hex) << c.data;
        EXPECT_EQ(Hex(Hash::Sha256(c.data)), c.hex);
    }
}

TEST(Hash, HmacSha256MatchesKnownDigests) {
    const struct {
        std::string key;
        std::string data;
        const char* hex;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // A key longer than the block is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"", "x", "4cbc96099a6467ce002461f10549b4898265ebe6188b45efacc44293516e62c4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Hash::HmacSha256(c.key, c.data)), c.hex) << c.data;
    }
}

TEST(Hash, ToHexHonoursCase) {
    const std::uint8_t bytes[] = {0x00, 0x9f, 0xa0, 0xff};
    EXPECT_EQ(Hash::ToHex(bytes, 4), "009fa0ff");
    EXPECT_EQ(Hash::ToHex(bytes, 4, true), "009FA0FF");
    EXPECT_EQ(Hash::ToHex(bytes, 0), "");
}

TEST(Base64, EncodesAndDecodesKnownVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\0", 3), "+/8A"},
    };
    for (const auto& [data, text] : cases) {
        EXPECT_EQ(Base64::Encode(data), text);
        const auto decoded = Base64::Decode(text);
        ASSERT_TRUE(decoded.Ok()) << text << ": " << decoded.Error();
        EXPECT_EQ(*decoded, data);
    }
    const auto spaced = Base64::Decode(" Zm9v\r\nYmFy\n");
    ASSERT_TRUE(spaced.Ok());
    EXPECT_EQ(*spaced, "foobar");
}

TEST(Base64, RejectsMalformedText) {
    for (const char* text : {"Zm9", "Zm9v=", "Zg=A", "Z===", "====", "Zm9v!A==", "Zm-v", "Zg==Zg==", "abc"}) {
        EXPECT_FALSE(Base64::Decode(text).Ok()) << text;
    }
}

TEST(Guid, NewIsVersion4FromTheRandomSource) {
    StaticScope scope;
    Random::Current().Seed(7);
    const Guid first = Guid::New();
    EXPECT_EQ(first.bytes[6] >> 4, 4);
    EXPECT_EQ(first.bytes[8] >> 6, 2);
    Random::Current().Seed(7);
    EXPECT_EQ(Guid::New(), first) << "the same seed gives the same identifier";

    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        seen.insert(Guid::New().ToString());
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Guid, ParsesAndFormatsBothForms) {
    const auto dashed = Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    ASSERT_TRUE(dashed.Ok()) << dashed.Error();
    EXPECT_EQ(dashed->ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(dashed->ToCompactString(), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(dashed->bytes[0], 0x0f);
    EXPECT_EQ(dashed->bytes[15], 0x0e);

    const auto compact = Guid::Parse("0f8fad5bd9cb469fa16570867728950e");
    ASSERT_TRUE(compact.Ok());
    EXPECT_EQ(*compact, *dashed);

    for (const char* text :
         {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b_d9cb-469f-a165-70867728950e",
          "0f8fad5bd9cb469fa16570867728950g", "{0f8fad5b-d9cb-469f-a165-70867728950e}"}) {
        EXPECT_FALSE(Guid::Parse(text).Ok()) << text;
    }
}

} // namespace
} // namespace korvel
