/*
 * Loads the default and the device-language table into shared storage and answers text lookups
 * from them. Init goes through LoadLanguage, which reads the raw text from a file or URL, parses
 * it and keeps the usable items. GetString reads what Init stored, so before Init it finds no
 * table and returns "".
 */
#include "services/localization/Localization.h"

#include "base/Json.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "services/ServicesConfig.h"
#include "services/localization/LanguageHelper.h"

#include <nlohmann/json.hpp>

namespace Korvel::Utils {
namespace {

struct Tables {
    std::optional<Localization::Language> defaultLanguage;
    std::optional<Localization::Language> currentLanguage;
};

/// Packaged tables addressed as URLs are fetched at once; start-up waits for them.
constexpr double PackagedTableSeconds = 10;

// A path containing "://" is fetched over HTTP, and anything else is read from disk. Both ways
// report failure as nullopt, so LoadLanguage need not know which was used.
std::optional<std::string> ReadTableText(const std::string& path) {
    if (path.find("://") != std::string::npos) {
        korvel::HttpRequest request;
        request.url = path;
        const auto transfer = korvel::Http::Send(std::move(request));
        korvel::Http::WaitAll(PackagedTableSeconds);
        // A transfer still running when the wait ends counts as a missing table, just like a
        // failed one.
        if (!transfer->IsDone() || !transfer->Response().Succeeded()) {
            return std::nullopt;
        }
        return transfer->Response().body;
    }
    std::error_code error;
    // The error_code overload makes a file system error read as "no such file" instead of
    // throwing; this case is left for the caller to log.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    auto text = korvel::Files::ReadText(path);
    if (!text) {
        korvel::Log::Error("Localization table not read: {}", text.Error());
        return std::nullopt;
    }
    return std::move(*text);
}

// Scans from the front, which is what makes the first of duplicate keys win. The pointer refers
// into `language` and is valid only while that table is unchanged.
const std::string* Find(const Localization::Language& language, std::string_view key) {
    for (const auto& item : language.Items) {
        if (item.Key == key) {
            return &item.Value;
        }
    }
    return nullptr;
}

} // namespace

std::optional<Localization::Language> Localization::LoadLanguage(const std::string& path) {
    const std::optional<std::string> text = ReadTableText(path);
    if (!text || text->empty()) {
        if (Services().DebugBuild) {
            korvel::Log::Info("No localization found in path: " + path);
        }
        return std::nullopt;
    }
    auto parsed = korvel::ParseJson(*text, path);
    if (!parsed || !parsed->is_array()) {
        korvel::Log::Error("Localization table {} left out: {}", path,
                           parsed ? std::string("not a JSON array") : parsed.Error());
        return std::nullopt;
    }
    Language language;
    for (const auto& item : *parsed) {
        const korvel::Json* key = korvel::FindMember(item, "Key");
        const korvel::Json* value = korvel::FindMember(item, "Value");
        // One bad item costs only itself; the rest of the table still loads. An array without a
        // usable item gives an empty table, not nullopt.
        if (!key || !key->is_string() || !value || !value->is_string()) {
            korvel::Log::Warning("Localization table {}: an item without a text Key and Value is skipped",
                                 path);
            continue;
        }
        language.Items.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    return language;
}

void Localization::Init() {
    const std::string folder = (Services().AssetsFolder / LanguagesResourcesFolder).string();
    Tables& tables = korvel::Static<Tables>();
    tables.defaultLanguage = LoadLanguage(folder + "/en.json");
    // For the code "en" both tables come from en.json.
    tables.currentLanguage =
        LoadLanguage(folder + "/" + LanguageHelper::Get2LetterISOCodeFromSystemLanguage() + ".json");
}

std::string Localization::GetString(std::string_view key) {
    const Tables& tables = korvel::Static<Tables>();
    if (tables.currentLanguage) {
        // Tests whether the key exists, not whether its text is filled: an empty Value in the
        // device table is returned as it is, without falling back to the default.
        if (const std::string* value = Find(*tables.currentLanguage, key)) {
            return *value;
        }
    }
    if (!tables.defaultLanguage) {
        return "";
    }
    if (const std::string* value = Find(*tables.defaultLanguage, key)) {
        return *value;
    }
    korvel::Log::Error("Key not found in defaultLanguage file");
    return "";
}

} // namespace Korvel::Utils
