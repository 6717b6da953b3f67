#pragma once

#include <string>

namespace Korvel::Utils::LanguageHelper {

/// The system language's English name: the device's, else the locale's.
std::string SystemLanguageName();

/// The device's two-letter language code ("en", "fi"); never empty. Names of the platform's
/// language list that no ISO 639-1 language carries map to "zh" (Chinese variants), "sh"
/// (Serbo-Croatian) or else "en".
std::string Get2LetterISOCodeFromSystemLanguage();

} // namespace Korvel::Utils::LanguageHelper
