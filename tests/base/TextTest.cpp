/*
 * Pins down how text is turned into numbers, code points and dates, and back again. Most checks
 * are tables or pairs of input and exact result, with refused input shown as an empty optional.
 * The date test parses one moment once and measures the other forms against its ticks.
 */
#include "base/Text.h"
#include "base/DateTime.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(Text, NumbersReadInTheInvariantCulture) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Outer blanks, a plus sign and a bare point at either end are accepted. A comma, hex, nan or
    // a value beyond the range of a double gives no number at all, not a partial one or infinity.
    const Case cases[] = {{"1.5", 1.5},
                          {" -2 ", -2},
                          {"+3e2", 300},
                          {"1,5", std::nullopt},
                          {"", std::nullopt},
                          {"nan", std::nullopt},
                          {"1e400", std::nullopt},
                          {"0x10", std::nullopt},
                          {".5", 0.5},
                          {"5.", 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(Text::ParseDouble(c.text), c.value) << c.text;
    }
    // One above the largest 32-bit int: refused, not wrapped.
    EXPECT_EQ(Text::ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(Text::ParseInt("12.0"), std::nullopt);
    EXPECT_EQ(Text::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(Text::FormatFloat(3.0f), "3");
}

TEST(Text, Utf8DecodingReplacesBrokenSequences) {
    EXPECT_EQ(Text::DecodeUtf8("ä€"), U"ä€");
    // The literal is split because a hex escape swallows every hex digit after it, so a `b`
    // written directly behind `\xff` would become part of the escape.
    EXPECT_EQ(Text::DecodeUtf8("a\xff"
                               "b"),
              U"a\uFFFDb");
    EXPECT_EQ(Text::DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD") << "overlong forms are refused";
    // The first two bytes of a three-byte sequence, cut off before the last.
    EXPECT_FALSE(Text::IsValidUtf8("\xe2\x82"));
}

TEST(DateTime, ReadsAndWritesTheServicesForms) {
    const auto utc = DateTime::ParseIso8601("2026-12-29T05:53:00.125Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->kind, DateTimeKind::Utc);
    EXPECT_EQ(utc->ToIso8601(), "2026-12-29T05:53:00.1250000Z");
    EXPECT_EQ(utc->ToRfc1123(), "Tue, 29 Dec 2026 05:53:00 GMT");
    // RFC 1123 has no fraction, so the 0.125 s is lost: at 10,000,000 ticks a second that is
    // 1,250,000.
    EXPECT_EQ(DateTime::ParseRfc1123("Tue, 29 Dec 2026 05:53:00 GMT")->ticks, utc->ticks - 1'250'000);
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-29T07:53:00+02:00")->ticks, utc->ticks - 1'250'000);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ticks, DateTime::UnixEpochTicks);
    EXPECT_DOUBLE_EQ(utc->ToUnixSeconds(), 1798523580.125);
    for (const char* bad : {"2026-02-30", "2026-13-01T00:00:00", "yesterday", "2026-12-29T25:00:00Z", ""}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
    }
    EXPECT_EQ(DateTime::ParseIso8601("2024-02-29")->Day(), 29);
    // Sunday counts as 0, so Tuesday is 2.
    EXPECT_EQ(utc->DayOfWeek(), 2);
}

} // namespace
} // namespace korvel
