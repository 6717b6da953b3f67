/*
 * Checks language lookup, collation and case mapping in Locale against fixed expected strings. The
 * system language test reads process-wide environment variables, so a scoped guard sets them for
 * one table row and puts them back before the next row runs. The other tests pass the language as
 * an argument or leave it to the default. Text outside ASCII is mostly written as UTF-8 bytes in
 * hex escapes.
 */
#include "platform/Locale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace korvel {
namespace {

// Sets the locale variables for one case and puts the old ones back afterwards.
class LocaleEnvironment {
public:
    // Reads all three old values before changing any of them. An empty optional unsets a variable,
    // while an empty string leaves it set to nothing; the lookup has to cope with both.
    LocaleEnvironment(std::optional<std::string> all, std::optional<std::string> messages,
                      std::optional<std::string> lang) {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // The text is copied because a later setenv or unsetenv may invalidate the pointer
            // that getenv returned.
            saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    ~LocaleEnvironment() {
        // saved was filled in the order of Names, so index i pairs a variable with its old value.
        for (std::size_t i = 0; i < std::size(Names); ++i) {
            Set(Names[i], saved[i]);
        }
    }

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::optional<std::string>> saved;
};

TEST(Locale, SystemLanguageComesFromTheFirstVariableSet) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        std::string language;
    };
    // An empty LC_ALL is skipped, so the second row takes Swedish from LC_MESSAGES. POSIX counts
    // as set and gives English although LANG asks for Finnish. The unknown code zz falls back to
    // English too.
    const Case cases[] = {
        {"fi_FI.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "Finnish"},
        {"", "sv_SE.UTF-8", "fr_FR.UTF-8", "Swedish"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "German"},
        {std::nullopt, std::nullopt, "fr_FR@euro", "French"},
        {std::nullopt, std::nullopt, "es", "Spanish"},
        {std::nullopt, std::nullopt, "C.UTF-8", "English"},
        {"POSIX", std::nullopt, "fi_FI.UTF-8", "English"},
        {std::nullopt, std::nullopt, "zz_ZZ", "English"},
        {std::nullopt, std::nullopt, std::nullopt, "English"},
    };
    for (const Case& c : cases) {
        LocaleEnvironment environment(c.all, c.messages, c.lang);
        EXPECT_EQ(Locale::SystemLanguageName(), c.language)
            << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-");
    }
}

TEST(Locale, LanguageNamesAndCodesGoBothWays) {
    const std::pair<const char*, const char*> languages[] = {
        {"en", "English"}, {"fi", "Finnish"},  {"sv", "Swedish"}, {"de", "German"},
        {"fr", "French"},  {"es", "Spanish"},  {"it", "Italian"}, {"nl", "Dutch"},
        {"ru", "Russian"}, {"ja", "Japanese"}, {"zh", "Chinese"}, {"et", "Estonian"},
    };
    for (const auto& [code, name] : languages) {
        EXPECT_EQ(Locale::LanguageNameFromCode(code), name);
        EXPECT_EQ(Locale::TwoLetterCodeFromName(name), code);
    }
    EXPECT_EQ(Locale::LanguageNameFromCode("FI"), "Finnish");
    EXPECT_EQ(Locale::LanguageNameFromCode("pt-BR"), "Portuguese");
    EXPECT_EQ(Locale::TwoLetterCodeFromName("finnish"), "fi");
    EXPECT_EQ(Locale::TwoLetterCodeFromName(" Swedish "), "sv");
    // A long word is not cut to its first two letters: "english" gives nothing, although "pt-BR"
    // above is accepted.
    for (const char* unknown : {"", "f", "zz", "1x", "english"}) {
        EXPECT_EQ(Locale::LanguageNameFromCode(unknown), "") << unknown;
    }
    for (const char* unknown : {"", "Elvish", "fi"}) {
        EXPECT_EQ(Locale::TwoLetterCodeFromName(unknown), "") << unknown;
    }
}

TEST(Locale, CollationFollowsTheReadersLanguage) {
    EXPECT_GT(Locale::Collate("\xc3\xa4", "z", "fi"), 0) << "Finnish sorts \"ä\" after \"z\"";
    EXPECT_LT(Locale::Collate("\xc3\xa4", "z", "en"), 0);
    EXPECT_LT(Locale::Collate("\xc3\xa4", "b", "de"), 0);
    EXPECT_LT(Locale::Collate("a", "B"), 0) << "not by bytes";
    EXPECT_EQ(Locale::Collate("sama", "sama", "fi"), 0);

    std::vector<std::string> words = {"\xc3\xb6ljy", "\xc3\xa4iti", "zeta", "\xc3\xa5ke", "apina"};
    // Swedish puts å, ä and ö after z, in that order. Sorting by bytes would put ä (c3 a4) before
    // å (c3 a5), so the expected order can only come from language rules.
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return Locale::Collate(a, b, "sv") < 0; });
    EXPECT_THAT(words, ::testing::ElementsAre("apina", "zeta", "\xc3\xa5ke", "\xc3\xa4iti", "\xc3\xb6ljy"));
}

TEST(Locale, CaseFollowsUnicode) {
    // The literal is split because a hex escape swallows every hex digit that follows, and "e" is
    // one. The six letters become seven, since ß turns into SS.
    EXPECT_EQ(Locale::ToUpper("stra\xc3\x9f"
                              "e"),
              "STRASSE");
    EXPECT_EQ(Locale::ToLower("\xc3\x84\xc3\x96\xc3\x85 ABC", "fi"), "\xc3\xa4\xc3\xb6\xc3\xa5 abc");
    EXPECT_EQ(Locale::ToUpper("i", "tr"), "\xc4\xb0") << "dotted capital I";
    EXPECT_EQ(Locale::ToUpper("i", "en"), "I");
    // The same capital sigma becomes σ at the start of the word and ς at its end, so letters
    // cannot be mapped without their context.
    EXPECT_EQ(Locale::ToLower("\xce\xa3\xce\x91\xce\xa3", "el"), "\xcf\x83\xce\xb1\xcf\x82") << "final sigma";
    EXPECT_EQ(Locale::ToUpper(""), "");
}

} // namespace
} // namespace korvel
