#include "platform/Locale.h"

#include "base/Text.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace korvel::Locale {
namespace {

// The language part of a code or locale name ("fi", "fi_FI.UTF-8@euro", "pt-BR"), in lower case;
// empty unless it is two or three ASCII letters.
std::string LanguageSubtag(std::string_view code) {
    const std::size_t end = code.find_first_of("_-.@");
    const std::string language = Text::ToLowerAscii(code.substr(0, end));
    if (language.size() < 2 || language.size() > 3) {
        return {};
    }
    for (const char c : language) {
        if (c < 'a' || c > 'z') {
            return {};
        }
    }
    return language;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

icu::Locale LocaleOf(std::string_view code) {
    return icu::Locale(LanguageSubtag(code).c_str());
}

// The English name of every two-letter language ICU knows, folded for matching, with its code.
// Built once; it never changes afterwards.
const std::vector<std::pair<icu::UnicodeString, std::string>>& EnglishNames() {
    static const auto names = [] {
        std::vector<std::pair<icu::UnicodeString, std::string>> list;
        for (const char* const* code = uloc_getISOLanguages(); *code; ++code) {
            if (std::strlen(*code) != 2) {
                continue;
            }
            icu::UnicodeString name;
            icu::Locale(*code).getDisplayLanguage(icu::Locale::getEnglish(), name);
            if (name.caseCompare(FromUtf8(*code), U_FOLD_CASE_DEFAULT) != 0) {
                list.emplace_back(name.foldCase(), *code);
            }
        }
        return list;
    }();
    return names;
}

const icu::Collator* CollatorFor(std::string_view languageCode) {
    // One cache a thread: a collator is not to be shared while it compares, and creating one per
    // call would make sorting a list slow. Only a cache, so it may outlive an engine.
    thread_local std::map<std::string, std::unique_ptr<icu::Collator>, std::less<>> collators;
    const std::string language = LanguageSubtag(languageCode);
    const auto found = collators.find(language);
    if (found != collators.end()) {
        return found->second.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(language.c_str()), status));
    if (U_FAILURE(status)) {
        collator.reset();
    }
    return collators.emplace(language, std::move(collator)).first->second.get();
}

} // namespace

std::string SystemLanguageName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) {
            continue;
        }
        // The first one set decides, as it does for the C library; "C" and "POSIX" mean English.
        const std::string name = LanguageNameFromCode(value);
        return name.empty() ? "English" : name;
    }
    return "English";
}

std::string LanguageNameFromCode(std::string_view isoCode) {
    const std::string language = LanguageSubtag(isoCode);
    if (language.empty()) {
        return {};
    }
    icu::UnicodeString name;
    icu::Locale(language.c_str()).getDisplayLanguage(icu::Locale::getEnglish(), name);
    // ICU gives back the code itself for a language it has no name for.
    if (name.caseCompare(FromUtf8(language), U_FOLD_CASE_DEFAULT) == 0) {
        return {};
    }
    return ToUtf8(name);
}

std::string TwoLetterCodeFromName(std::string_view languageName) {
    icu::UnicodeString wanted = FromUtf8(Text::Trim(languageName));
    wanted.foldCase();
    for (const auto& [name, code] : EnglishNames()) {
        if (name == wanted) {
            return code;
        }
    }
    return {};
}

int Collate(std::string_view a, std::string_view b, std::string_view languageCode) {
    const icu::Collator* collator = CollatorFor(languageCode);
    if (!collator) {
        return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
    return order == UCOL_LESS ? -1 : (order == UCOL_EQUAL ? 0 : 1);
}

std::string ToUpper(std::string_view text, std::string_view languageCode) {
    return ToUtf8(FromUtf8(text).toUpper(LocaleOf(languageCode)));
}

std::string ToLower(std::string_view text, std::string_view languageCode) {
    return ToUtf8(FromUtf8(text).toLower(LocaleOf(languageCode)));
}

} // namespace korvel::Locale
