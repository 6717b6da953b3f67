/*
 * Tracks saved campaign ids in a shared in-memory list, with the files of the saved-presentation
 * folder as the fallback source. While the list is empty, ids are read from the file names; a
 * removal first fills the list that way, then drops the id and deletes its file.
 */
#include "services/storage/LocalStorage.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "platform/Files.h"
#include "services/ServicesConfig.h"

namespace Korvel {
namespace {

struct CampaignIDs {
    std::vector<std::string> campaignIDList;
};

} // namespace

std::vector<std::string>& LocalStorage::CampaignIDList() {
    return korvel::Static<CampaignIDs>().campaignIDList;
}

// Returns a copy and leaves the shared list unfilled. A folder file "42.json" yields the id "42".
std::vector<std::string> LocalStorage::GetCampaignIDList() {
    if (!CampaignIDList().empty()) {
        return CampaignIDList();
    }
    std::vector<std::string> ids;
    auto entries = korvel::Files::List(Folder(SavedPresentationInfoFolder));
    if (!entries) {
        ShowIOExceptionToUser(entries.Error());
        return ids;
    }
    for (const auto& entry : *entries) {
        if (!entry.isFolder) {
            ids.push_back(entry.path.stem().string());
        }
    }
    return ids;
}

void LocalStorage::RemoveIDFromCampaignIDList(const std::string& campaignID) {
    std::vector<std::string>& list = CampaignIDList();
    // Loads the ids from disk if the list is still empty; otherwise the search below would find
    // nothing and the file would stay.
    list = GetCampaignIDList();
    const auto found = std::find(list.begin(), list.end(), campaignID);
    if (found == list.end()) {
        return;
    }
    list.erase(found);
    if (CheckPlainName(campaignID, "campaign id")) {
        if (korvel::Status removed =
                korvel::Files::Remove(Folder(SavedPresentationInfoFolder) / (campaignID + ".json"));
            !removed) {
            ShowIOExceptionToUser(removed.Error());
        }
    }
    if (Services().DebugBuild) {
        korvel::Log::Info("Removed id " + campaignID + " from saved campaignIDList");
    }
}

} // namespace Korvel
