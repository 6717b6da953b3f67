/*
 * Turns a JSON config text into a Config and keeps one Config as the current one. Load reads a
 * file and hands its text to Parse, which looks up each key in a table, checks the value by its
 * form and stores it through a member pointer; Derive then computes the dependent members. Load
 * and Parse install nothing: their result takes effect only when it is passed to Install, which
 * fills the static slot that Current reads.
 */
#include "client/Config.h"

#include "base/Json.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "base/Text.h"
#include "client/http/ApiUtility.h"
#include "platform/Files.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace {

// What Parse demands of a non-empty value: Text is taken as it stands, Address must be an absolute
// http or https address, and Root must also end in "/".
enum class Form { Text, Address, Root };

struct Key {
    const char* name;
    // A member pointer, not an address, so that one constant table serves whichever Config is
    // being filled.
    std::string Config::*member;
    Form form;
};

// The keys a config file may set. Derived members such as BaseURL are not among them, so a file
// that names one only gets a warning.
constexpr Key Keys[] = {
    {"ApiURL", &Config::ApiURL, Form::Root},
    {"FileHostURL", &Config::FileHostURL, Form::Root},
    {"NNModelBaseURL", &Config::NNModelBaseURL, Form::Root},
    {"DashboardURL", &Config::DashboardURL, Form::Root},
    {"StagingApiURL", &Config::StagingApiURL, Form::Root},
    {"StagingNNModelBaseURL", &Config::StagingNNModelBaseURL, Form::Root},
    {"TimeServiceURL", &Config::TimeServiceURL, Form::Address},
    {"IpLookupURL", &Config::IpLookupURL, Form::Address},
    {"CloudRecognitionURL", &Config::CloudRecognitionURL, Form::Root},
    {"TaskCountURL", &Config::TaskCountURL, Form::Address},
    {"ScoreHostURL", &Config::ScoreHostURL, Form::Root},
    {"Scope", &Config::Scope, Form::Text},
    {"AnalyticsClientSecret", &Config::AnalyticsClientSecret, Form::Text},
    {"StagingAnalyticsClientSecret", &Config::StagingAnalyticsClientSecret, Form::Text},
    {"OAuthClientIdProd", &Config::OAuthClientIdProd, Form::Text},
    {"OAuthClientSecretProd", &Config::OAuthClientSecretProd, Form::Text},
    {"OAuthClientIdStag", &Config::OAuthClientIdStag, Form::Text},
    {"OAuthClientSecretStag", &Config::OAuthClientSecretStag, Form::Text},
    {"CloudRecognitionAccessKey", &Config::CloudRecognitionAccessKey, Form::Text},
    {"CloudRecognitionSecretKey", &Config::CloudRecognitionSecretKey, Form::Text},
    {"StagingCloudRecognitionAccessKey", &Config::StagingCloudRecognitionAccessKey, Form::Text},
    {"StagingCloudRecognitionSecretKey", &Config::StagingCloudRecognitionSecretKey, Form::Text},
    {"IpLookupAccessKey", &Config::IpLookupAccessKey, Form::Text},
    {"AnalyticsExemptedPayload", &Config::AnalyticsExemptedPayload, Form::Text},
    {"WebAnalyticsURL", &Config::WebAnalyticsURL, Form::Address},
    {"WebAnalyticsPropertyID", &Config::WebAnalyticsPropertyID, Form::Text},
    {"PushServiceURL", &Config::PushServiceURL, Form::Address},
    {"PushApplicationCode", &Config::PushApplicationCode, Form::Text},
    {"PushSenderNumber", &Config::PushSenderNumber, Form::Text},
    {"ChatServiceURL", &Config::ChatServiceURL, Form::Address},
    {"ChatBotToken", &Config::ChatBotToken, Form::Text},
    {"CrashReportDSN", &Config::CrashReportDSN, Form::Text},
    {"RecordScrambleKey", &Config::RecordScrambleKey, Form::Text},
};

// The optional is empty until the first Install or Current, which tells "nothing installed" from a
// config whose values are empty.
struct Installed {
    std::optional<Config> config;
};

/// `root` followed by `path`, or empty when the root is not configured (the service is off).
std::string Under(const std::string& root, std::string_view path) {
    // Nothing is put between the two parts, so the root must bring its own "/": "api/" and "v3/"
    // give "api/v3/", but "api" would give "apiv3/".
    return root.empty() ? std::string() : root + std::string(path);
}

} // namespace

const Config& Config::Current() {
    Installed& installed = korvel::Static<Installed>();
    // The fallback is made once and kept, so later calls return the same object until Install
    // replaces its contents.
    if (!installed.config) {
        installed.config.emplace();
        installed.config->Derive();
    }
    return *installed.config;
}

void Config::Install(Config config) {
    // Completes a Config that was filled in code. For one that comes from Parse this is a second
    // run, which gives the same values again.
    config.Derive();
    // A config already in the slot is assigned over in place: references from Current then show
    // the new values, but views into its old strings may dangle.
    korvel::Static<Installed>().config = std::move(config);
}

korvel::Result<Config> Config::Load(const std::filesystem::path& file) {
    korvel::Result<std::string> text = korvel::Files::ReadText(file);
    if (!text) {
        return korvel::Failure{text.Error()};
    }
    return Parse(*text, file.string());
}

// The first bad value ends the parse with a failure. The Config is local, so a half-filled one
// never gets out.
korvel::Result<Config> Config::Parse(std::string_view text, std::string_view source) {
    korvel::Result<korvel::Json> json = korvel::ParseJson(text, source);
    if (!json) {
        return korvel::Failure{json.Error()};
    }
    if (!json->is_object()) {
        return korvel::Failure{fmt::format("{}: not a JSON object", source)};
    }
    Config config;
    for (const auto& [name, value] : json->items()) {
        const Key* key = nullptr;
        for (const Key& candidate : Keys) {
            if (name == candidate.name) {
                key = &candidate;
            }
        }
        if (!key) {
            korvel::Log::Warning("{}: \"{}\" is not a setting; passed over", source, name);
            continue;
        }
        // Null counts as a missing key: the member keeps its default, for example that of
        // RecordScrambleKey.
        if (value.is_null()) {
            continue;
        }
        // Values are never quoted in messages: most of them are secrets.
        if (!value.is_string()) {
            return korvel::Failure{fmt::format("{}: \"{}\" must be text", source, name)};
        }
        std::string setting = value.get<std::string>();
        // An empty address passes unchecked, as that is how a service is switched off.
        if (key->form != Form::Text && !setting.empty()) {
            if (!KorvelLibrary::Http::ApiUtility::IsValidUri(setting)) {
                return korvel::Failure{
                    fmt::format("{}: \"{}\" is not an absolute http or https address", source, name)};
            }
            if (key->form == Form::Root && !korvel::Text::EndsWith(setting, "/")) {
                return korvel::Failure{fmt::format("{}: \"{}\" must end in \"/\"", source, name)};
            }
        }
        config.*(key->member) = std::move(setting);
    }
    config.Derive();
    return config;
}

// Overwrites the derived members from the configured ones, so a BaseURL set by hand does not
// survive. It must run again after a configured member changes.
void Config::Derive() {
    BaseURL = Under(ApiURL, "v3/");
    ProductionApiURL = ApiURL;
    ProductionBaseURL = BaseURL;
    ProductionNNModelBaseURL = NNModelBaseURL;
    StagingBaseURL = Under(StagingApiURL, "v3/");
    ProdAnalyticsClientSecret = AnalyticsClientSecret;
    ProductionCloudRecognitionAccessKey = CloudRecognitionAccessKey;
    ProductionCloudRecognitionSecretKey = CloudRecognitionSecretKey;
    AnalyticsDashboard = Under(DashboardURL, "analytics/campaign/");
    AndroidPreloadedDatasetUrl = Under(FileHostURL, "data/app/android_datasets_502.txt");
    AndroidCodedMarkerDatasetUrl = Under(FileHostURL, "data/app/android_codedmarker_502.txt");
    IOSPreloadedDatasetUrl = Under(FileHostURL, "data/app/ios_datasets_502.txt");
    IOSCodedMarkerDatasetUrl = Under(FileHostURL, "data/app/ios_codedmarker_502.txt");
    // The lookup appends "/check" itself.
    while (korvel::Text::EndsWith(IpLookupURL, "/")) {
        // A loop, because an Address may end in several slashes: "lookup//" becomes "lookup".
        IpLookupURL.pop_back();
    }
}
