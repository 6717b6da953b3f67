/*
 * Runs each check as a chain of coroutines: both lists become a set of wanted folders, missing
 * archives are fetched, the tracker is stopped, new datasets are loaded and activated, and folders
 * outside the set are deleted. datasetFolderPathList carries the wanted set between the steps and
 * is rebuilt by every check, while loadedDatasetPaths outlives them, so an active dataset is not
 * loaded again. The steps suspend often, and loadInProgress keeps a return from pause from
 * starting a second check on the same members. Deletion has to come last, because it compares the
 * disk with the finished set.
 */
#include "core/tracking/DatasetLoader.h"

#include "base/Clock.h"
#include "base/Json.h"

#include "base/Log.h"
#include "base/Text.h"
#include "client/Config.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/Dataset.h"
#include "engine/ar/Targets.h"
#include "engine/scene/Engine.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/PendingWork.h"
#include "platform/Preferences.h"
#include "platform/Zip.h"
#include "services/ServicesConfig.h"
#include "services/storage/LocalStorage.h"
#include "services/utils/StringTools.h"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace Korvel {
namespace {

namespace fs = std::filesystem;
using Utils::StringTools::GetFilenameFromPath;
using Utils::StringTools::RemoveExtension;

/// Paths are compared as the loader writes them: data folder + "/" + base + "/" + name.
std::string Joined(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// Compares the exact text, so one folder written with another separator or a trailing slash would
// count as two entries.
bool Contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// generic_string gives forward slashes on every platform, matching the "/" that Joined puts in, so
// the resulting paths can be compared as text.
std::string DataFolderText() {
    return LocalStorage::DataFolder().generic_string();
}

// Looks only at regular files directly inside the folder; subfolders do not count. A folder that
// is missing or cannot be opened gives an empty walk through the error code, and so answers false.
bool HasFiles(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<DatasetLoader::ListedArchive> DatasetLoader::ReadList(const std::string& text) {
    std::vector<ListedArchive> archives;
    // Each line is taken as a copy, because the trailing CR is cut off in place and the text is
    // later moved into the result.
    for (std::string line : Utils::StringTools::LineBreakedStringToArray(text)) {
        // Lists written on other systems end their lines with CR LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Blank lines and stray text are dropped without a warning; only a line that looks like an
        // address goes on to the name check.
        if (line.empty() || line.find("://") == std::string::npos) {
            continue;
        }
        std::string name = GetFilenameFromPath(RemoveExtension(line));
        // The name becomes part of the paths for the dataset's folder and its temporary zip, so it
        // has to pass this test before any path is built from it. A line ending in "/Museum.zip"
        // yields "Museum".
        if (!korvel::Files::IsPlainName(name)) {
            korvel::Log::Warning("Dataset list: passing over \"{}\", whose name is no plain file name", line);
            continue;
        }
        archives.push_back({std::move(line), std::move(name)});
    }
    return archives;
}

// Tells two cases apart: without an identifier file the folder's name serves, while a file that
// exists but cannot be used gives the default identifier. For target "Door" in folder "Museum", a
// missing Door.json gives "Museum", and a Door.json without a text "target_id" gives the default.
std::string DatasetLoader::TargetIdentifier(const std::string& folderPath, const std::string& targetName) {
    // The target name is turned into a file path below, so it is tested first.
    if (!korvel::Files::IsPlainName(targetName)) {
        korvel::Log::Warning("Dataset json read failed: the target name \"{}\" is no plain file name",
                             targetName);
        return Config::DefaultContentTriggerID;
    }
    const fs::path file = fs::path(folderPath) / (targetName + ".json");
    std::error_code error;
    // The error code form does not throw; a lookup that fails answers false and so also ends in
    // the folder's name.
    if (!fs::exists(file, error)) {
        return GetFilenameFromPath(folderPath);
    }
    korvel::Result<std::string> text = korvel::Files::ReadText(file);
    if (!text) {
        korvel::Log::Warning("Dataset json read failed: {}", text.Error());
        return Config::DefaultContentTriggerID;
    }
    korvel::Result<korvel::Json> json = korvel::ParseJson(*text, file.string());
    if (!json) {
        korvel::Log::Warning("Dataset json read failed: {}", json.Error());
        return Config::DefaultContentTriggerID;
    }
    // For a value that is not an object, id is merely end(), and the first test below returns
    // before id is dereferenced.
    const auto id = json->is_object() ? json->find("target_id") : json->end();
    if (!json->is_object() || id == json->end() || !id->is_string()) {
        korvel::Log::Warning("Dataset json read failed: {} has no text \"target_id\"", file.string());
        return Config::DefaultContentTriggerID;
    }
    return id->get<std::string>();
}

void DatasetLoader::OnStart() {
    // A check counts as pending work unless it waits for what settling cannot bring: a camera
    // that is not allowed yet, or a target the user holds in view.
    pendingProbe = korvel::PendingWork::AddProbe("dataset loading", [this]() -> std::size_t {
        const korvel::ArSession* session = korvel::ArSession::Current();
        const bool blocked = !session || !session->IsInitialised() ||
                             CustomTrackableEventHandler::GetCountOfTrackedTargets() > 0;
        return loadInProgress && !blocked ? 1 : 0;
    });
    korvel::Engine::Current().ApplicationPaused.Subscribe(this, [this](bool paused) {
        // A check already under way is left to finish: a second one would clear
        // datasetFolderPathList while the first is suspended halfway through it.
        if (!paused && !loadInProgress) {
            StartTask(checkDatasetVersions());
        }
    });
    StartTask(checkDatasetVersions());
}

void DatasetLoader::OnDestroy() {
    // -1 means no probe was added, so a component destroyed before OnStart ran removes nothing.
    if (pendingProbe >= 0) {
        korvel::PendingWork::RemoveProbe(pendingProbe);
        pendingProbe = -1;
    }
}

korvel::Task DatasetLoader::checkDatasetVersions() {
    loadInProgress = true;
    // A fresh number on every check keeps caches between the app and the host from answering.
    const std::string suffix = "?clearCache=" + std::to_string(korvel::Random::Current().Range(1, 100000));
    codedMarkerDatasetUrl = Config::Current().AndroidCodedMarkerDatasetUrl + suffix;
    preloadedDatasetUrl = Config::Current().AndroidPreloadedDatasetUrl + suffix;
    // Only what belongs to a single check is reset. loadedDatasetPaths stays, as its datasets are
    // still active in the tracker.
    datasetFolderPathList.clear();
    listedBases.clear();

    // The two passes run one after the other, since both append to datasetFolderPathList, and
    // datasets are later loaded in the order of that list.
    auto codedMarkers = downloadAndSaveDatasets(true);
    co_await codedMarkers;
    auto images = downloadAndSaveDatasets(false);
    co_await images;

    // With nothing wanted this is true, and the tracker is left alone. A folder whose load failed
    // earlier is missing from loadedDatasetPaths, so it makes this false and gets another attempt
    // at each check.
    const bool allLoaded =
        std::all_of(datasetFolderPathList.begin(), datasetFolderPathList.end(),
                    [&](const std::string& path) { return Contains(loadedDatasetPaths, path); });
    if (!allLoaded) {
        // Datasets change only while nothing is tracked, and once the session has pictures.
        for (;;) {
            // Asked for anew on each round, because the session may appear or go while this
            // coroutine waits. There is no time limit: the check stays in progress as long as a
            // target is tracked.
            korvel::ArSession* session = korvel::ArSession::Current();
            if (CustomTrackableEventHandler::GetCountOfTrackedTargets() == 0 && session &&
                session->HasStarted()) {
                break;
            }
            auto later = korvel::WaitSeconds(LoadRetrySeconds);
            co_await later;
        }
        // Nothing suspends between the last look at the conditions and this call, so datasets are
        // not swapped under a target that came into view in the meantime.
        stopTracker();
        auto loading = loadDatasetsAndStartTracker();
        co_await loading;
    }
    // Runs even when nothing new was loaded, so a dataset dropped from a list also goes when no
    // other took its place.
    checkForUnusedDatasets();
    loadInProgress = false;
}

// Settles one of the two lists: picks its text, sorts its archives into those on the device and
// those to fetch, then downloads the latter one by one. It reports nothing to the caller; the
// results are the entries added to datasetFolderPathList and listedBases.
korvel::Task DatasetLoader::downloadAndSaveDatasets(bool isCodedMarker) {
    const std::string listUrl = isCodedMarker ? codedMarkerDatasetUrl : preloadedDatasetUrl;
    const char* key = isCodedMarker ? CodedMarkerListKey : ImageListKey;
    const std::string base =
        isCodedMarker ? Config::CodedMarkerDatasetsFolder : Config::PreloadedDatasetsFolder;

    std::string text;
    // Without a file host no request is sent, and the list kept in the preferences is used.
    if (!Config::Current().FileHostURL.empty()) {
        korvel::HttpRequest request;
        request.url = listUrl;
        request.timeoutSeconds = ListTimeoutSeconds;
        const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
        auto answered = korvel::WaitUntilDone(transfer);
        co_await answered;
        // An error page is no list: taking it would delete every dataset. Nor is a body that
        // names no archive at all.
        if (transfer->Response().Succeeded() && !ReadList(transfer->Response().body).empty()) {
            text = transfer->Response().body;
        }
    }
    // An empty text means that the host gave no usable list. The stored one may be empty as well,
    // on a device that never received any, and then there is nothing to download.
    if (text.empty()) {
        text = korvel::Preferences::GetString(key);
    } else {
        korvel::Preferences::SetString(key, text);
    }
    // A list taken from the preferences counts as known too, so unlisted folders are also cleaned
    // up while the host is out of reach.
    if (!text.empty()) {
        listedBases.push_back(base);
    }

    const std::string folder = Joined(DataFolderText(), base);
    std::vector<ListedArchive> downloads;
    for (ListedArchive& archive : ReadList(text)) {
        const std::string dir = Joined(folder, archive.name);
        std::error_code error;
        // The folder's presence alone decides: an archive whose name is already on the device is
        // not fetched again.
        if (fs::is_directory(dir, error)) {
            if (!Contains(datasetFolderPathList, dir)) {
                datasetFolderPathList.push_back(dir);
            }
        } else {
            downloads.push_back(std::move(archive));
        }
    }
    // Both passes add these, and the test keeps the second from repeating them. Being in the
    // wanted set also protects them from checkForUnusedDatasets, whatever the lists say.
    for (const std::string& saved : LocalStorage::GetTriggerDatasetPaths()) {
        if (!Contains(datasetFolderPathList, saved)) {
            datasetFolderPathList.push_back(saved);
        }
    }

    for (const ListedArchive& archive : downloads) {
        // Temp lies among the dataset folders, so one left behind by an interrupted run is later
        // removed like any unlisted folder.
        const std::string temporary = folder + "/Temp/";
        const std::string zip = temporary + archive.name + ".zip";
        const std::string target = Joined(folder, archive.name);
        // A folder that cannot be made would stop the remaining archives too, so the whole pass
        // ends. What was gathered so far stays in the list, and the check goes on with it.
        if (korvel::Status made = korvel::Files::CreateFolders(temporary); !made) {
            LocalStorage::ShowIOExceptionToUser(made.Error());
            co_return;
        }
        korvel::HttpRequest request;
        // Unlike the list request, this one sets no timeout of its own and runs with the request's
        // default.
        request.url = archive.url;
        const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
        auto answered = korvel::WaitUntilDone(transfer);
        co_await answered;
        const korvel::HttpResponse& response = transfer->Response();
        // A failed download skips only its own archive. Its folder still does not exist, so the
        // next check tries again.
        if (!response.Succeeded()) {
            korvel::Log::Warning("WebRequest error when downloading dataset: {}",
                                 response.IsNetworkError()
                                     ? response.error
                                     : "the host answered " + std::to_string(response.status));
            if (!HasFiles(temporary)) {
                (void)korvel::Files::Remove(temporary);
            }
            continue;
        }
        // A failed write does not end the pass: the user is told, and whether a zip is on disk
        // decides about unpacking.
        if (korvel::Status written = korvel::Files::Replace(zip, response.body); !written) {
            LocalStorage::ShowIOExceptionToUser(written.Error());
        }
        bool downloaded = false;
        if (fs::exists(zip)) {
            // Unpacked beside the folder and renamed into place: half a dataset never counts.
            if (korvel::Status unpacked = korvel::Zip::ExtractInto(zip, target); unpacked) {
                downloaded = true;
            } else {
                korvel::Log::Warning("Dataset {}: {}", archive.name, unpacked.Error());
            }
            (void)korvel::Files::Remove(zip);
        }
        if (!HasFiles(temporary)) {
            (void)korvel::Files::Remove(temporary);
        }
        // Only an unpacked archive joins the wanted set. A list that names an archive twice also
        // puts it into downloads twice, hence the test for a duplicate.
        if (downloaded && !Contains(datasetFolderPathList, target)) {
            datasetFolderPathList.push_back(target);
        }
    }
}

// Stops the finder before the image tracker, the reverse of the order in which
// loadDatasetsAndStartTracker starts them. Without a session it does nothing.
void DatasetLoader::stopTracker() {
    if (korvel::ArSession* session = korvel::ArSession::Current()) {
        session->Images().Finder().Stop();
        session->Images().Stop();
    }
}

// Counterpart of stopTracker. It restarts tracking even when no load succeeded, so datasets
// activated by earlier checks are recognised again.
korvel::Task DatasetLoader::loadDatasetsAndStartTracker() {
    auto loading = loadDatasets();
    co_await loading;
    auto drawn = korvel::EndOfFrame();
    co_await drawn;
    if (Services().DebugBuild) {
        korvel::Log::Info("Startup Dataset loading done, starting tracking");
    }
    // The session is looked up again, since it may have gone during the waits above.
    if (korvel::ArSession* session = korvel::ArSession::Current()) {
        session->Images().Start();
        session->Images().Finder().StartRecognition();
    }
}

// paths, slots and successfullLoads share one index with datasetFolderPathList, which
// activateLoadedDatasets reads by that same index. The list must therefore stay unchanged until
// this task ends.
korvel::Task DatasetLoader::loadDatasets() {
    const std::vector<std::string> paths = datasetFolderPathList;
    const std::size_t count = paths.size();
    std::vector<std::shared_ptr<korvel::Dataset>> slots(count);
    std::vector<bool> successfullLoads(count, false);
    if (count == 0) {
        co_return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& path = paths[i];
        korvel::ArSession* session = korvel::ArSession::Current();
        // Skipped entries keep an empty slot and a false flag, so the indexes still line up. With
        // folders A and B wanted and A loaded, the slots are {null, B} and the flags, if B loads,
        // {false, true}.
        if (!path.empty() && !Contains(loadedDatasetPaths, path) && session) {
            slots[i] = session->Images().CreateDataset();
            const std::string description = getXmlFilenameFromDatasetFolder(path);
            const fs::path file = fs::path(path) / description;
            if (!description.empty() && korvel::Dataset::Exists(file)) {
                // Building a dataset's targets takes longer than a frame: a worker does it.
                auto outcome = std::make_shared<std::optional<korvel::Status>>();
                // The shared optional stays empty until the load reports. The callback and the
                // wait each hold it, so neither depends on this scope.
                slots[i]->LoadInBackground(file, [outcome](korvel::Status loaded) { *outcome = loaded; });
                auto built = korvel::WaitUntil([outcome] { return outcome->has_value(); });
                co_await built;
                // The first star opens the shared pointer, the second the optional; what is tested
                // is the status of the load.
                if (!**outcome) {
                    korvel::Log::Warning("{}", (*outcome)->Error());
                }
                successfullLoads[i] = static_cast<bool>(**outcome);
            } else if (!HasFiles(path)) {
                (void)korvel::Files::Remove(path);
            }
        }
        // Gives a frame back after every entry, skipped ones included, so a long list does not
        // hold up drawing.
        auto drawn = korvel::EndOfFrame();
        co_await drawn;
    }
    activateLoadedDatasets(slots, successfullLoads);
}

// Returns the bare name of the first match in listing order. Only ".xml" and ".XML" match, so
// "Museum.Xml" is passed over. An empty result, for a folder that cannot be listed or holds no
// match, tells loadDatasets that there is nothing to load.
std::string DatasetLoader::getXmlFilenameFromDatasetFolder(const std::string& folderPath) {
    korvel::Result<std::vector<korvel::Files::FileInfo>> entries = korvel::Files::List(folderPath);
    if (!entries) {
        return {};
    }
    for (const korvel::Files::FileInfo& entry : *entries) {
        const std::string extension = entry.path.extension().string();
        if (!entry.isFolder && (extension == ".xml" || extension == ".XML")) {
            return entry.path.filename().string();
        }
    }
    return {};
}

void DatasetLoader::activateLoadedDatasets(const std::vector<std::shared_ptr<korvel::Dataset>>& datasets,
                                           const std::vector<bool>& successfullLoads) {
    korvel::ArSession* session = korvel::ArSession::Current();
    for (std::size_t i = 0; i < datasets.size(); ++i) {
        // The flag is tested before the slot is dereferenced, because a skipped entry's slot is
        // null.
        if (!successfullLoads[i] || !session) {
            continue;
        }
        if (korvel::Status active = session->Images().ActivateDataset(*datasets[i]); !active) {
            korvel::Log::Warning("{}", active.Error());
            continue;
        }
        setupTrackablesInDataset(*datasets[i], datasetFolderPathList[i]);
        // Recorded only after activation succeeded; a dataset that failed stays out and is tried
        // again by the next check.
        loadedDatasetPaths.push_back(datasetFolderPathList[i]);
    }
}

// Needs a live session, which activateLoadedDatasets has checked. The session's targets span its
// datasets, so those of others are filtered out.
void DatasetLoader::setupTrackablesInDataset(const korvel::Dataset& dataset, const std::string& folderPath) {
    for (korvel::TrackableTarget* trackable : korvel::ArSession::Current()->Targets()) {
        if (!trackable->BelongsTo(dataset)) {
            continue;
        }
        trackable->gameObject().SetName(trackable->TargetName);
        auto* handler = trackable->GetComponent<CustomTrackableEventHandler>();
        // An existing handler is reused, so a target does not end up with two of them.
        if (!handler) {
            handler = trackable->gameObject().AddComponent<CustomTrackableEventHandler>();
        }
        handler->CurrentTargetID = TargetIdentifier(folderPath, trackable->TargetName);
    }
}

void DatasetLoader::checkForUnusedDatasets() {
    for (const std::string& base : listedBases) {
        const std::string folder = Joined(DataFolderText(), base);
        korvel::Result<std::vector<korvel::Files::FileInfo>> entries = korvel::Files::List(folder);
        // A base folder that cannot be listed, for instance because nothing was ever saved there,
        // is passed over.
        if (!entries) {
            continue;
        }
        for (const korvel::Files::FileInfo& entry : *entries) {
            // Rebuilt with Joined instead of using entry.path, so that its text matches the
            // entries of datasetFolderPathList.
            const std::string path = Joined(folder, entry.path.filename().string());
            // Loose files stay. With Museum and Old on disk and only Museum wanted, Old is
            // removed.
            if (entry.isFolder && !Contains(datasetFolderPathList, path)) {
                if (korvel::Status removed = korvel::Files::Remove(path); !removed) {
                    korvel::Log::Warning("{}", removed.Error());
                }
            }
        }
    }
}

} // namespace Korvel
