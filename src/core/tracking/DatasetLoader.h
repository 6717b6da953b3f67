#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace korvel {
class Dataset;
}

namespace Korvel {

/// Keeps the recognition datasets on the device and active in the image tracker. Each check
/// (when the component starts, and on every return from pause while none runs) fetches the file
/// host's two dataset lists, downloads and unpacks each archive not on the device yet, adds the
/// datasets saved offline with triggers, loads and activates the new ones, gives each of their
/// targets its CustomTrackableEventHandler and identifier, and deletes downloaded datasets that
/// the lists no longer name.
///
/// A list is one archive address a line; the archive's file name without extension names the
/// dataset's folder, Datasets/Preloaded/{name} or Datasets/CodedMarkers/{name}. The last list
/// answered is kept in the preferences ("dataseturl", "codedmarkerurl") for when the host gives
/// none: no answer, an HTTP error, or a body that names no archive. Only folders of a known list
/// are ever deleted. An archive is unpacked beside its folder and renamed into place. A target's identifier
/// is the "target_id" of {target}.json in its dataset's folder, else the folder's name.
class DatasetLoader final : public korvel::Component {
public:
    static constexpr const char* ImageListKey = "dataseturl";
    static constexpr const char* CodedMarkerListKey = "codedmarkerurl";
    /// Seconds a list request may take.
    static constexpr double ListTimeoutSeconds = 5;
    /// Seconds between looks at whether datasets can be loaded (no target tracked, session started).
    static constexpr double LoadRetrySeconds = 0.25;

    /// A check is running, or the first one has not finished.
    bool LoadInProgress() const { return loadInProgress; }
    /// The dataset folders the current check wants active (absolute paths).
    const std::vector<std::string>& DatasetFolderPaths() const { return datasetFolderPathList; }
    /// The folders whose datasets were activated this run; never shrinks.
    const std::vector<std::string>& LoadedDatasetPaths() const { return loadedDatasetPaths; }

    /// The identifier a target gets from its dataset's folder (see above); "default" when its
    /// identifier file cannot be read or names none.
    static std::string TargetIdentifier(const std::string& folderPath, const std::string& targetName);
    /// The dataset names of a list's text, in order: the lines that hold "://", with a trailing
    /// CR dropped, each paired with its name. Lines whose name is no plain file name are left out.
    struct ListedArchive {
        std::string url;
        std::string name;
    };
    static std::vector<ListedArchive> ReadList(const std::string& text);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    korvel::Task checkDatasetVersions();
    korvel::Task downloadAndSaveDatasets(bool isCodedMarker);
    korvel::Task loadDatasetsAndStartTracker();
    korvel::Task loadDatasets();
    void activateLoadedDatasets(const std::vector<std::shared_ptr<korvel::Dataset>>& datasets,
                                const std::vector<bool>& successfullLoads);
    void setupTrackablesInDataset(const korvel::Dataset& dataset, const std::string& folderPath);
    static std::string getXmlFilenameFromDatasetFolder(const std::string& folderPath);
    void checkForUnusedDatasets();
    void stopTracker();

    std::string codedMarkerDatasetUrl;
    std::string preloadedDatasetUrl;
    std::vector<std::string> datasetFolderPathList;
    std::vector<std::string> loadedDatasetPaths;
    /// The dataset folders (Preloaded, CodedMarkers) whose list is known this check: only there are
    /// folders the lists do not name deleted, so a host that gives no list deletes nothing.
    std::vector<std::string> listedBases;
    bool loadInProgress = true;
    int pendingProbe = -1;
};

} // namespace Korvel
