#pragma once

#include <string>
#include <string_view>

namespace korvel {

/// Languages by ICU.
namespace Locale {

/// The system's language as its English name ("English", "Finnish"), from the locale
/// environment (LC_ALL, LC_MESSAGES, LANG); "English" when none is set.
std::string SystemLanguageName();
/// The English name of a language code ("fi" -> "Finnish"); empty for an unknown code.
std::string LanguageNameFromCode(std::string_view isoCode);
/// The two-letter code of an English language name ("Finnish" -> "fi"); empty when unknown.
std::string TwoLetterCodeFromName(std::string_view languageName);
/// Compares texts as a reader of `languageCode` sorts them: <0, 0 or >0.
int Collate(std::string_view a, std::string_view b, std::string_view languageCode = "en");
/// Upper and lower case by Unicode rules.
std::string ToUpper(std::string_view text, std::string_view languageCode = "en");
std::string ToLower(std::string_view text, std::string_view languageCode = "en");

} // namespace Locale
} // namespace korvel
