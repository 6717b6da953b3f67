/*
 * Finds the system language's name and turns it into a two-letter code, trying the locale lookup
 * first and substring matches after it.
 */
#include "services/localization/LanguageHelper.h"

#include "base/Text.h"
#include "platform/Locale.h"
#include "platform/phone/Device.h"

namespace Korvel::Utils::LanguageHelper {

std::string SystemLanguageName() {
    const std::string& configured = korvel::Device::SystemLanguage();
    return configured.empty() ? korvel::Locale::SystemLanguageName() : configured;
}

std::string Get2LetterISOCodeFromSystemLanguage() {
    const std::string name = SystemLanguageName();
    if (std::string code = korvel::Locale::TwoLetterCodeFromName(name); !code.empty()) {
        return code;
    }
    // Reached only when the lookup gave no code; a name such as "ChineseSimplified" then still
    // yields "zh".
    if (korvel::Text::Contains(name, "Chinese")) {
        return "zh";
    }
    if (korvel::Text::Contains(name, "Serbo")) {
        return "sh";
    }
    return "en";
}

} // namespace Korvel::Utils::LanguageHelper
