/*
 * Checks the client's text predicates, argument checks, version conversion and member hints
 * through plain calls, without engine or fixture. Predicates return a bool, while argument checks
 * and the version conversion return a result whose error explains the refusal. Hints are looked up
 * by model type and member name, so renaming a member also means changing the name used here.
 */
#include "client/VersionHelper.h"
#include "client/models/Account.h"
#include "client/models/ContentTypes.h"
#include "client/validation/Ensure.h"
#include "client/validation/Extensions.h"
#include "client/validation/Hints.h"

#include <gtest/gtest.h>

namespace KorvelLibrary::Validation {
namespace {

using Models::String;

TEST(ValidationTest, TextTests) {
    EXPECT_TRUE(IsNullOrEmptyOrWhitespace(std::nullopt));
    EXPECT_TRUE(IsNullOrEmptyOrWhitespace(""));
    // The no-break space counts as white space too, although it takes two bytes in UTF-8.
    EXPECT_TRUE(IsNullOrEmptyOrWhitespace(" \t \u00a0"));
    EXPECT_FALSE(IsNullOrEmptyOrWhitespace(" a "));
    EXPECT_TRUE(IsNotNullOrEmptyOrWhiteSpace("x"));
    // Null and empty are different states, and a lone blank is neither of them.
    EXPECT_TRUE(IsNull(String()) && IsNullOrEmpty("") && !IsNullOrEmpty(" "));

    // Null counts as length 0, so it passes a range starting at 0 and fails one starting at 1. The
    // upper bound is inclusive: five letters fit 1 to 5, six do not.
    EXPECT_TRUE(IsLengthBetween(std::nullopt, 0, 5));
    EXPECT_FALSE(IsLengthBetween(std::nullopt, 1, 5));
    EXPECT_FALSE(IsLengthBetween("sixsix", 1, 5));
    EXPECT_TRUE(IsLengthBetween("fives", 1, 5));
    EXPECT_TRUE(IsLengthAtMost(std::nullopt, 0));
    EXPECT_FALSE(IsLengthAtLeast(std::nullopt, 1));
    // Lengths count UTF-16 units: one emoji is two, one accented letter one.
    EXPECT_FALSE(IsLengthAtMost("\U0001F600", 1));
    EXPECT_TRUE(IsLengthAtMost("\u00e4", 1));

    const std::string_view version = Helpers::Ensure::VersionPattern;
    EXPECT_TRUE(IsAMatchFor("5.0.0", version));
    EXPECT_TRUE(IsAMatchFor("5.0", version));
    EXPECT_FALSE(IsAMatchFor("5.0.0.0", version));
    EXPECT_FALSE(IsAMatchFor(" 5.0.0", version));
    EXPECT_FALSE(IsAMatchFor("", version));
    // Matching searches anywhere in the text, so a pattern for the whole text must carry its own
    // anchors, as the version pattern does in refusing " 5.0.0".
    EXPECT_TRUE(IsAMatchFor("abc", "b"));
    // A pattern that is not a valid regular expression matches nothing instead of throwing.
    EXPECT_FALSE(IsAMatchFor("abc", "("));

    // Empty text passes because no character breaks the rule, whereas null fails.
    EXPECT_TRUE(IsOnlyNumeric(""));
    EXPECT_FALSE(IsOnlyNumeric("12a"));
    EXPECT_FALSE(IsOnlyNumeric(std::nullopt));
    EXPECT_TRUE(IsOnlyNumeric("0123456789"));
}

TEST(ValidationTest, ArgumentChecksNameTheArgument) {
    EXPECT_EQ(Helpers::Ensure::ArgumentNotNullOrEmptyString("  ", "campaignId").Error(),
              "Must not be an empty string (Parameter 'campaignId')");
    EXPECT_TRUE(Helpers::Ensure::ArgumentNotNullOrEmptyString("c1", "campaignId"));
    EXPECT_EQ(Helpers::Ensure::ArgumentIsAVersionString("v5", "targetApiVersion").Error(),
              "Must be a valid X.Y.Z version string (Parameter 'targetApiVersion')");
    EXPECT_EQ(Helpers::Ensure::ArgumentNotNull(Models::Ref<Models::Campaign>(), "campaign").Error(),
              "Value cannot be null. (Parameter 'campaign')");
}

TEST(ValidationTest, IntegerFormOfVersions) {
    // Parts are joined in steps of 1000: "4.10.0" gives 4 * 1000000 + 10 * 1000 + 0 = 4010000.
    // Missing parts are not filled up, so "5.0" gives 5000 and does not compare with "5.0.0".
    // "9999.999.999" would exceed the int range and gives 0, still as a success.
    const std::vector<std::pair<std::string, int>> cases = {
        {"5.0.0", 5'000'000}, {"4.10.0", 4'010'000},       {"5.0.1", 5'000'001}, {"5", 5},
        {"5.0", 5'000},       {"1234.5.6", 1'234'005'006}, {"9999.999.999", 0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        const auto result = Helpers::VersionHelper::GetIntegerVersion(text);
        ASSERT_TRUE(result) << result.Error();
        EXPECT_EQ(*result, value);
    }
    // Text that is no version is an error, unlike a version that is too large.
    for (const char* bad : {"5.0.0.0", "v5", "", "five"}) {
        EXPECT_FALSE(Helpers::VersionHelper::GetIntegerVersion(std::string(bad))) << bad;
    }
}

TEST(ValidationTest, HintsAreDeclaredPerMember) {
    using HintAttributes::HintsOf;
    const HintAttributes::Hints name = HintsOf<Models::Campaign>("Name");
    EXPECT_EQ(name.MinimumLength, 5);
    EXPECT_EQ(name.MaximumLength, 100);
    EXPECT_EQ(name.CanBeNull, false);
    EXPECT_EQ(HintsOf<Models::Campaign>("AuthenticationMethod").IsHidden, true);
    EXPECT_EQ(HintsOf<Models::Campaign>("PublishEndDate").DefaultDateOffsetInDays, 365);
    // A name without hints yields an empty set, so callers need no separate check for existence.
    EXPECT_FALSE(HintsOf<Models::Campaign>("CanBeSaved").Any());

    const HintAttributes::Hints width = HintsOf<Models::ContentTypes::TextBox>("Width");
    EXPECT_EQ(width.MinimumIntValue, 1);
    EXPECT_EQ(width.MaximumIntValue, 500);
    // Inherited members carry their hints into every kind.
    EXPECT_EQ(HintsOf<Models::ContentTypes::Audio>("Localization").MaximumLength, 5);
    EXPECT_EQ(HintsOf<Models::TriggerTypes::CloudImage>("StarRating").IsReadOnly, true);
    EXPECT_EQ(HintsOf<Models::TriggerTypes::CloudMark>("Identifier").MaximumLength, 32);
    EXPECT_EQ(HintsOf<Models::Rotation>("Y").MaximumFloatValue, 360.0f);
    EXPECT_EQ(HintsOf<Models::Color>("Alpha").MaximumFloatValue, 1.0f);
    EXPECT_EQ(HintsOf<Models::PrizeTypes::GiveawayPrize>("Type").IsHidden, true);
}

} // namespace
} // namespace KorvelLibrary::Validation
