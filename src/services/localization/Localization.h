#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvel::Utils {

/// The app's texts by dotted key ("Settings.Header"), from two JSON tables in the asset folder's
/// Localization/Languages: the default (en.json) and the device language's ({code}.json).
/// Lookups answer from the device table and fall back to the default one.
class Localization {
public:
    struct LanguageItem {
        std::string Key;
        std::string Value;
    };
    struct Language {
        /// In file order; the first of duplicate keys wins.
        std::vector<LanguageItem> Items;
    };

    /// Folder of the tables below the asset folder.
    static constexpr const char* LanguagesResourcesFolder = "Localization/Languages";

    /// Loads both tables; start-up calls it once before any screen is built. A missing, empty or
    /// damaged table is left out (and logged), so the other one answers.
    static void Init();

    /// The text for `key`; "" when neither table knows it (logged once per lookup as an error).
    static std::string GetString(std::string_view key);

    /// One table from a file or an address; none for a missing, empty or damaged one.
    static std::optional<Language> LoadLanguage(const std::string& path);
};

} // namespace Korvel::Utils
