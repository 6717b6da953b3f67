/*
 * Keeps the campaign history as a JSON array of id strings in one file of the data folder. An
 * addition reads the whole array, appends the id if it is new and rewrites the file.
 */
#include "services/storage/LocalStorage.h"

#include "base/Json.h"
#include "base/Log.h"
#include "platform/Files.h"

#include <nlohmann/json.hpp>

namespace Korvel {

std::vector<std::string> LocalStorage::GetCampaignHistory() {
    std::vector<std::string> history;
    const std::filesystem::path path = DataFolder() / CampaignHistoryFile;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        return history;
    }
    auto text = korvel::Files::ReadText(path);
    if (!text) {
        ShowIOExceptionToUser(text.Error());
        return history;
    }
    auto parsed = korvel::ParseJson(*text, path.string());
    // A JSON null counts as an empty history and is not logged as damage. The failed-parse test
    // comes first because the others dereference the result.
    if (!parsed || !(parsed->is_array() || parsed->is_null())) {
        korvel::Log::Error("Damaged campaign history read as empty: {}",
                           parsed ? path.string() + ": not a JSON array" : parsed.Error());
        return history;
    }
    if (parsed->is_array()) {
        for (const auto& id : *parsed) {
            // Other element types are dropped: ["a", 5, "b"] reads as "a", "b".
            if (id.is_string()) {
                history.push_back(id.get<std::string>());
            }
        }
    }
    return history;
}

// Keeps the order of first addition, so adding "a" to "a", "b" changes nothing. The returned list
// includes the id even when writing failed.
std::vector<std::string> LocalStorage::AddToCampaignHistory(const std::string& campaignID) {
    std::vector<std::string> history = GetCampaignHistory();
    if (std::find(history.begin(), history.end(), campaignID) == history.end()) {
        history.push_back(campaignID);
    }
    const std::string json = korvel::Json(history).dump();
    if (korvel::Status written = korvel::Files::Replace(DataFolder() / CampaignHistoryFile, json); !written) {
        ShowIOExceptionToUser(written.Error());
    }
    return history;
}

} // namespace Korvel
