/*
 * Keeps a trigger, its campaign and its content files together in one folder per trigger
 * identifier, and presentation infos as one JSON file per campaign id in a separate folder. An
 * identifier is checked before it becomes part of a path here, and a refused one ends the call
 * with no file written. Saves go through Write and JSON loads through ReadStored; both show file
 * errors to the user, so a caller sees just a null, empty or shorter result. GetSavedCampaigns
 * loads the ids that GetCampaignIDList gives, which is why AddIDTocampaignIDList both writes the
 * file and extends the list.
 */
#include "services/storage/LocalStorage.h"

#include "base/Log.h"
#include "client/Config.h"
#include "client/converters/ModelJson.h"
#include "client/models/ContentTypes.h"
#include "platform/Files.h"
#include "services/ServicesConfig.h"

namespace Korvel {
namespace {
namespace fs = std::filesystem;
namespace Models = KorvelLibrary::Models;
namespace Converters = KorvelLibrary::Converters;

// A failed write is shown to the user and goes no further: the caller is not told, so a save of
// several files still tries the rest.
void Write(const fs::path& path, const std::string& text) {
    if (korvel::Status written = korvel::Files::Replace(path, text); !written) {
        LocalStorage::ShowIOExceptionToUser(written.Error());
    }
}

/// The text of a stored file, or none when it is missing (or unreadable, which is reported).
std::optional<std::string> ReadStored(const fs::path& path) {
    // With an error_code the check does not throw; a missing file or folder simply counts as not
    // stored, without a message.
    std::error_code missing;
    if (!fs::is_regular_file(path, missing)) {
        return std::nullopt;
    }
    auto text = korvel::Files::ReadText(path);
    if (!text) {
        LocalStorage::ShowIOExceptionToUser(text.Error());
        return std::nullopt;
    }
    return std::move(*text);
}

} // namespace

// Puts two files in the trigger's folder, which LoadTriggerData and LoadSavedAssetsCampaign read
// back: for identifier "t1" they are t1.json and campaign.json. Saving again replaces both. An
// unset identifier is checked as an empty string.
void LocalStorage::SaveTriggerDataToFile(const Models::Ref<Models::Campaign>& campaign,
                                         const Models::Ref<Models::Trigger>& trigger) {
    if (!trigger || !campaign) {
        return;
    }
    const std::string identifier = trigger->Identifier.value_or("");
    if (!CheckPlainName(identifier, "trigger identifier")) {
        return;
    }
    const fs::path folder = SavedAssetFolder(identifier);
    Write(folder / (identifier + ".json"), Converters::WriteTrigger(trigger));
    Write(folder / "campaign.json", Converters::WriteCampaign(campaign));
}

// Works out where a content file belongs without touching the disk. The result is empty for a null
// argument, a refused name or a name the folder already uses, and SaveContent relies on that.
std::string LocalStorage::GetSavedAssetPath(const Models::Ref<Models::Trigger>& trigger,
                                            const Models::Ref<Models::Content>& content) {
    if (!trigger || !content) {
        return "";
    }
    const std::string identifier = trigger->Identifier.value_or("");
    const std::string id = content->Id.value_or("");
    if (!CheckPlainName(identifier, "trigger identifier") || !CheckPlainName(id, "content id")) {
        return "";
    }
    std::string name = id;
    // A video's file name carries a quality suffix chosen by its type; other content is stored
    // under the bare id. Whatever looks for the file has to build the name the same way.
    if (std::dynamic_pointer_cast<Models::ContentTypes::SimpleVideo>(content)) {
        name += Config::VideoQualityVersions[0];
    } else if (std::dynamic_pointer_cast<Models::ContentTypes::PanoramaVideo>(content)) {
        name += Config::VideoQualityVersions[2];
    }
    // Content files share the folder with the trigger's records and its dataset folder: an id
    // that takes one of their names would overwrite them.
    const fs::path folder = SavedAssetFolder(identifier);
    // The finished name is compared, after any suffix. For trigger "t1" the reserved names are
    // t1.json, campaign.json and the last part of the dataset folder's parent path.
    if (name == identifier + ".json" || name == "campaign.json" ||
        name == SavedDatasetFolder(identifier).parent_path().filename()) {
        korvel::Log::Error("Refused content id \"{}\": it names a file of the saved trigger", id);
        return "";
    }
    return (folder / name).string();
}

void LocalStorage::SaveContent(const Models::Ref<Models::Trigger>& trigger,
                               const Models::Ref<Models::Content>& content, std::string_view bytes) {
    const std::string path = GetSavedAssetPath(trigger, content);
    // An empty path means the content was refused, so nothing is written.
    if (!path.empty()) {
        Write(path, std::string(bytes));
    }
}

void LocalStorage::SaveTriggerDataset(const Models::Ref<Models::Trigger>& trigger,
                                      std::string_view archiveBytes) {
    if (trigger) {
        SaveTriggerDataset(trigger->Identifier.value_or(""), archiveBytes);
    }
}

// Null covers a refused id, a missing or unreadable file and damaged JSON alike, so callers cannot
// tell these apart.
Models::Ref<Models::Trigger> LocalStorage::LoadTriggerData(const std::string& triggerID) {
    if (!CheckPlainName(triggerID, "trigger id")) {
        return nullptr;
    }
    const fs::path path = SavedAssetFolder(triggerID) / (triggerID + ".json");
    const auto text = ReadStored(path);
    if (!text) {
        return nullptr;
    }
    auto trigger = Converters::ReadTrigger(*text, path.string());
    // Text that was read but cannot be converted is only logged, while a read failure has already
    // been shown to the user by ReadStored.
    if (!trigger) {
        korvel::Log::Error("Damaged offline trigger skipped: {}", trigger.Error());
        return nullptr;
    }
    return *trigger;
}

Models::Ref<Models::Campaign> LocalStorage::LoadSavedAssetsCampaign(const std::string& triggerID) {
    if (!CheckPlainName(triggerID, "trigger id")) {
        return nullptr;
    }
    const fs::path path = SavedAssetFolder(triggerID) / "campaign.json";
    const auto text = ReadStored(path);
    if (!text) {
        return nullptr;
    }
    auto campaign = Converters::ReadCampaign(*text, path.string());
    if (!campaign) {
        korvel::Log::Error("Damaged offline campaign skipped: {}", campaign.Error());
        return nullptr;
    }
    return *campaign;
}

// Returns the first object whose trigger carries the identifier; objects without a trigger are
// passed over, and later duplicates are not reached.
Models::Ref<Models::PresentationObject>
LocalStorage::GetPresentationObjectFromCampaign(const Models::Ref<Models::Campaign>& campaign,
                                                const std::string& triggerIdentifier) {
    if (!campaign || !campaign->PresentationInfo) {
        return nullptr;
    }
    for (const auto& object : Models::Present(campaign->PresentationInfo->PresentationObjects)) {
        if (object->Trigger && object->Trigger->Identifier == triggerIdentifier) {
            return object;
        }
    }
    return nullptr;
}

// True means the id is new to the list. An id already listed gives false, yet its JSON file has by
// then been rewritten with the given presentation.
bool LocalStorage::AddIDTocampaignIDList(const Models::Ref<Models::PresentationInfo>& presentation,
                                         const std::string& campaignID) {
    // A reference, so the refresh and the push_back below change the list that CampaignIDList
    // hands out, not a copy.
    std::vector<std::string>& list = CampaignIDList();
    list = GetCampaignIDList();
    if (!CheckPlainName(campaignID, "campaign id")) {
        return false;
    }
    Write(Folder(SavedPresentationInfoFolder) / (campaignID + ".json"),
          Converters::WritePresentationInfo(presentation));
    if (std::find(list.begin(), list.end(), campaignID) != list.end()) {
        return false;
    }
    list.push_back(campaignID);
    if (Services().DebugBuild) {
        korvel::Log::Info("Added id " + campaignID + " to saved campaignIDList");
    }
    return true;
}

std::vector<Models::Ref<Models::PresentationInfo>>
LocalStorage::GetSavedPresentationInfos(const PresentationValidator& isValid) {
    std::vector<Models::Ref<Models::PresentationInfo>> result;
    for (SavedCampaign& saved : GetSavedCampaigns(isValid)) {
        result.push_back(std::move(saved.presentation));
    }
    return result;
}

// Results follow the order of the id list. An entry that cannot be used is skipped, so one damaged
// file does not hide the other campaigns.
std::vector<LocalStorage::SavedCampaign>
LocalStorage::GetSavedCampaigns(const PresentationValidator& isValid) {
    std::vector<SavedCampaign> result;
    for (const std::string& id : GetCampaignIDList()) {
        if (!korvel::Files::IsPlainName(id)) {
            continue;
        }
        const fs::path path = Folder(SavedPresentationInfoFolder) / (id + ".json");
        const auto text = ReadStored(path);
        if (!text) {
            continue;
        }
        auto presentation = Converters::ReadPresentationInfo(*text, path.string());
        if (!presentation) {
            korvel::Log::Error("Damaged saved campaign skipped: {}", presentation.Error());
            continue;
        }
        // An empty validator accepts every presentation that is not null.
        if (*presentation && (!isValid || isValid(*presentation))) {
            result.push_back({id, *presentation});
        } else {
            korvel::Log::Info("Got invalid presinfo from saved json");
        }
    }
    return result;
}

} // namespace Korvel
