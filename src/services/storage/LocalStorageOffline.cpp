/*
 * Stores trigger datasets for offline use, one folder per trigger, and lists, measures and deletes
 * them. A dataset archive is written to a temporary folder, unpacked there and then merged into
 * the trigger's dataset folder. The temporary paths are the same for every trigger, so two saves
 * must not run at once.
 */
#include "services/storage/LocalStorage.h"

#include "base/Log.h"
#include "platform/Files.h"
#include "platform/Zip.h"

#include <set>

namespace Korvel {
namespace {
namespace fs = std::filesystem;

void Report(const korvel::Status& status) {
    if (!status) {
        LocalStorage::ShowIOExceptionToUser(status.Error());
    }
}

/// Moves every file below `from` to the same relative path below `to`, replacing files of the same
/// name and keeping the others.
korvel::Status MergeInto(const fs::path& from, const fs::path& to) {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(from, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_directory(error)) {
            continue;
        }
        // The path below `from` is rebuilt below `to`: "a/b.xml" inside the unpacked folder lands
        // at "a/b.xml" inside the target. Folders themselves are skipped, so empty ones are not
        // carried over.
        const fs::path relative = fs::relative(entry->path(), from, error);
        if (error) {
            // Leaves before the loop's increment, which would overwrite the error reported below.
            break;
        }
        if (korvel::Status moved = korvel::Files::Move(entry->path(), to / relative); !moved) {
            return moved;
        }
    }
    if (error) {
        return korvel::Failure{from.string() + ": cannot list (" + error.message() + ")"};
    }
    return {};
}

} // namespace

fs::path LocalStorage::SavedAssetFolder(const std::string& triggerIdentifier) {
    return Folder(SavedAssetsFolder) / triggerIdentifier;
}

// The identifier appears twice: trigger "T7" gives "T7/Dataset/T7" below the saved assets.
// SaveTriggerDataset relies on this depth when it removes the parent folder after a failure.
fs::path LocalStorage::SavedDatasetFolder(const std::string& triggerIdentifier) {
    return SavedAssetFolder(triggerIdentifier) / "Dataset" / triggerIdentifier;
}

// Merges into whatever dataset the trigger already has. If unpacking or merging fails, the whole
// dataset is removed, including files from earlier saves, so no mixture of old and new remains in
// use.
void LocalStorage::SaveTriggerDataset(const std::string& triggerIdentifier, std::string_view archiveBytes) {
    if (!CheckPlainName(triggerIdentifier, "trigger identifier")) {
        return;
    }
    const fs::path target = SavedDatasetFolder(triggerIdentifier);
    const fs::path temporary = DataFolder() / "Temp";
    const fs::path archive = temporary / "TempDataset.zip";
    if (korvel::Status created = korvel::Files::CreateFolders(target); !created) {
        ShowIOExceptionToUser(created.Error());
        return;
    }
    if (korvel::Status written = korvel::Files::Replace(archive, archiveBytes); !written) {
        ShowIOExceptionToUser(written.Error());
        return;
    }
    // Unpacked beside the target first: entries that would climb out of it are refused, and a
    // broken archive leaves nothing half-written behind.
    const fs::path unpacked = temporary / "Dataset";
    (void)korvel::Files::Remove(unpacked);
    korvel::Status status = korvel::Zip::ExtractInto(archive, unpacked);
    if (status) {
        status = MergeInto(unpacked, target);
    }
    if (!status) {
        // The dataset's own folder only: the trigger's records and contents stay.
        Report(korvel::Files::Remove(target.parent_path()));
        korvel::Log::Info(status.Error());
    }
    (void)korvel::Files::Remove(unpacked);
    Report(korvel::Files::Remove(archive));
}

std::vector<std::string> LocalStorage::GetSavedAssetsTriggerPaths() {
    std::vector<std::string> paths;
    auto entries = korvel::Files::List(Folder(SavedAssetsFolder));
    if (!entries) {
        ShowIOExceptionToUser(entries.Error());
        return paths;
    }
    for (const auto& entry : *entries) {
        if (entry.isFolder) {
            paths.push_back(entry.path.string());
        }
    }
    return paths;
}

// Returns the folders that directly hold a file whose extension contains "xml". The set makes a
// folder with several such files appear once and sorts the result. The match is case-sensitive,
// and an error midway is shown but the folders found so far are still returned.
std::vector<std::string> LocalStorage::GetTriggerDatasetPaths() {
    std::set<std::string> folders;
    const fs::path root = Folder(SavedAssetsFolder);
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        return {};
    }
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) &&
            entry->path().extension().string().find("xml") != std::string::npos) {
            folders.insert(entry->path().parent_path().string());
        }
    }
    if (error) {
        ShowIOExceptionToUser(root.string() + ": cannot list (" + error.message() + ")");
    }
    return {folders.begin(), folders.end()};
}

std::int64_t LocalStorage::GetSavedAssetsSize() {
    auto size = korvel::Files::FolderSize(Folder(SavedAssetsFolder));
    if (!size) {
        ShowIOExceptionToUser(size.Error());
        return 0;
    }
    return static_cast<std::int64_t>(*size);
}

// The id becomes part of the path to delete, so it is checked first; a bare ".." would otherwise
// point at the parent folder.
void LocalStorage::DeleteSavedAssetFolder(const std::string& triggerID) {
    if (CheckPlainName(triggerID, "trigger id")) {
        Report(korvel::Files::Remove(SavedAssetFolder(triggerID)));
    }
}

void LocalStorage::ClearSavedAssets() {
    Report(korvel::Files::Remove(Folder(SavedAssetsFolder)));
}

} // namespace Korvel
