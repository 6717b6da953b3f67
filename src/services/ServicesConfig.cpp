/*
 * Holds the per-engine service settings and masks configured credentials in text.
 */
#include "services/ServicesConfig.h"

#include "base/Statics.h"
#include "base/Text.h"
#include "client/Config.h"

namespace Korvel {

ServicesConfig& Services() {
    return korvel::Static<ServicesConfig>();
}

std::string WithoutSecrets(std::string text) {
    const Config& config = Config::Current();
    const std::string dsnKey = [&] {
        const auto scheme = config.CrashReportDSN.find("://");
        const auto at = config.CrashReportDSN.find('@');
        return scheme != std::string::npos && at != std::string::npos && at > scheme
                   ? config.CrashReportDSN.substr(scheme + 3, at - scheme - 3)
                   : std::string();
    }();
    // The whole DSN comes before its key, since masking the key first would leave the DSN
    // unmatched.
    for (const std::string* secret : {&config.AnalyticsClientSecret, &config.Scope, &config.IpLookupAccessKey,
                                      &config.ChatBotToken, &config.CrashReportDSN, &dsnKey}) {
        if (!secret->empty()) {
            text = korvel::Text::ReplaceAll(text, *secret, "***");
        }
    }
    return text;
}

} // namespace Korvel
