// The dataset loader over real HTTP: the sample backend serves a folder of datasets that each
// test makes, and the loader keeps the device's copy and the tracker's datasets in step with it.

#include "CoreFixture.h"

#include "base/Text.h"
#include "client/Config.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "core/tracking/DatasetLoader.h"
#include "engine/ar/Dataset.h"
#include "engine/ar/Targets.h"
#include "platform/Preferences.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Korvel::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

const fs::path Samples = fs::path(KORVEL_SAMPLES) / "datasets" / "korvel-samples";

// Two folders stand for the two sides: `hosted` is what the backend serves and `data` is the
// device's storage. A test first fills both, starts the backend, and only then adds the loader,
// whose check begins by itself.
class DatasetLoaderTest : public CoreTest {
public:
    DatasetLoaderTest() {
        // Named after the unique scratch folder but placed beside it, so the host's files never
        // lie inside the device's storage: korvel-core-AbC123 gets korvel-core-AbC123-host.
        hosted = data.parent_path() / (data.filename().string() + "-host");
        fs::create_directories(hosted / "campaigns");
        // Dataset a: the poster. Dataset b: farm (identifier file) and tasks (none).
        MakeDataset(hosted / "datasets" / "images" / "a", "a", {{"poster", "poster.jpg"}});
        MakeDataset(hosted / "datasets" / "images" / "b", "b",
                    {{"farm", "farm.jpg"}, {"tasks", "tasks.jpg"}});
        // Written after MakeDataset, which creates the folder; a file stream does not create
        // missing folders. The temporary stream closes at the end of the statement, so the file is
        // complete.
        std::ofstream(hosted / "datasets" / "images" / "b" / "farm.json") << R"({"target_id": "X1"})";
    }
    ~DatasetLoaderTest() override {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(hosted, ignored);
    }

    // Builds an unpacked dataset: the sample pictures plus a description named after the dataset,
    // such as a/a.xml, with one image entry for each target. It serves for hosted datasets and for
    // those already on the device.
    static void MakeDataset(const fs::path& folder, const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& targets) {
        fs::create_directories(folder);
        std::string xml = "<dataset>";
        for (const auto& [target, picture] : targets) {
            // Overwriting allows a picture to be copied into a folder that already has it, where
            // the default would be an error.
            fs::copy_file(Samples / picture, folder / picture, fs::copy_options::overwrite_existing);
            xml += "<image name=\"" + target + "\" file=\"" + picture + "\" width=\"0.3\"/>";
        }
        std::ofstream(folder / (name + ".xml")) << xml << "</dataset>";
    }

    // Has to run before the loader is added, because the installed config is what points the
    // client at this backend.
    void StartBackend() {
        backend = std::make_unique<korvel::sample::SampleBackend>(hosted);
        ASSERT_TRUE(backend->Start());
        auto config = Config::Parse(backend->ConfigJson(), "the sample backend");
        ASSERT_TRUE(config) << config.Error();
        Config::Install(std::move(*config));
    }

    /// Adds the loader and steps until its check has ended.
    DatasetLoader* RunLoader() {
        // StepUntil tests its condition before the first frame, so the wait relies on
        // LoadInProgress being true as soon as the component is added.
        loader = scene.CreateObject("DatasetLoader")->AddComponent<DatasetLoader>();
        EXPECT_TRUE(StepUntil([&] { return !loader->LoadInProgress(); }, 30));
        return loader;
    }
    /// Another check, as on a return from pause.
    void CheckAgain() {
        engine.ApplicationPaused.Raise(true);
        engine.ApplicationPaused.Raise(false);
        // Guards the wait below: if the return from pause had not started a check at once,
        // StepUntil would succeed without stepping a frame and the test would examine the old
        // state.
        EXPECT_TRUE(loader->LoadInProgress());
        EXPECT_TRUE(StepUntil([&] { return !loader->LoadInProgress(); }, 30));
    }

    // Uses forward slashes, since the result is compared as text with the paths the loader
    // reports.
    std::string Folder(const std::string& name) const {
        return (data / "Datasets" / "Preloaded" / name).generic_string();
    }
    // Reduces the request log to archive names in order of arrival: /files/datasets/images/b.zip
    // becomes b.zip, while requests for lists are passed over.
    std::vector<std::string> ArchivesFetched() const {
        std::vector<std::string> fetched;
        for (const auto& request : backend->Received()) {
            if (korvel::Text::EndsWith(request.path, ".zip")) {
                fetched.push_back(fs::path(request.path).filename().string());
            }
        }
        return fetched;
    }
    // Keyed by the name of the handler's object, which is the target's name in the dataset; two
    // targets of one name would share an entry.
    std::map<std::string, std::string> IdentifiersByTarget() {
        std::map<std::string, std::string> ids;
        for (auto* handler : scene.FindObjectsOfType<CustomTrackableEventHandler>(true)) {
            ids[handler->gameObject().Name()] = handler->CurrentTargetID;
        }
        return ids;
    }

    fs::path hosted;
    // Null until a test adds the loader. The scene owns the component; this only points to it.
    DatasetLoader* loader = nullptr;
};

TEST_F(DatasetLoaderTest, FetchesOnlyMissingDatasetsActivatesThemAndDropsUnlisted) {
    StartBackend();
    // The device already has a, and a dataset the lists no longer name.
    MakeDataset(Folder("a"), "a", {{"poster", "poster.jpg"}});
    // Neither hosted nor listed, so the check has to remove it from the device.
    MakeDataset(Folder("gone"), "gone", {{"poster", "poster.jpg"}});
    StartSession();

    RunLoader();
    // Dataset a is already on the device, so b is the one archive worth fetching.
    EXPECT_THAT(ArchivesFetched(), ElementsAre("b.zip"));
    EXPECT_THAT(loader->DatasetFolderPaths(), ElementsAre(Folder("a"), Folder("b")));
    EXPECT_THAT(loader->LoadedDatasetPaths(), ElementsAre(Folder("a"), Folder("b")));
    EXPECT_EQ(session->Images().ActiveDatasets().size(), 2u);
    EXPECT_FALSE(fs::exists(Folder("gone")));
    EXPECT_FALSE(fs::exists(data / "Datasets" / "Preloaded" / "Temp")) << "the temporary folder goes";
    // An identifier file names its target; a target without one takes the dataset's name.
    EXPECT_EQ(IdentifiersByTarget(),
              (std::map<std::string, std::string>{{"farm", "X1"}, {"poster", "a"}, {"tasks", "b"}}));
    // The fetched list is stored, to be used when a later check cannot get one.
    EXPECT_THAT(korvel::Preferences::GetString(DatasetLoader::ImageListKey), ::testing::HasSubstr("b.zip"));
    EXPECT_TRUE(session->Images().IsActive()) << "the tracker runs again after loading";

    // A second check with nothing new loads nothing again.
    backend->ClearReceived();
    CheckAgain();
    // The log was cleared before this check, so an empty result speaks for the second check alone.
    EXPECT_THAT(ArchivesFetched(), IsEmpty());
    EXPECT_EQ(session->Images().ActiveDatasets().size(), 2u);
}

TEST_F(DatasetLoaderTest, AHostWithoutAListKeepsTheStoredOneAndDeletesNothing) {
    StartBackend();
    MakeDataset(Folder("a"), "a", {{"poster", "poster.jpg"}});
    MakeDataset(Folder("kept"), "kept", {{"poster", "poster.jpg"}});
    // Stands for the list of an earlier run. It names a and kept but not b, so the results show
    // which list was used.
    korvel::Preferences::SetString(DatasetLoader::ImageListKey,
                                   "http://host/x/a.zip\r\nhttp://host/x/kept.zip\r\n");
    StartSession();
    // An error page with an error status, then a page that names no archive.
    for (korvel::sample::FaultKind kind :
         {korvel::sample::FaultKind::Fail, korvel::sample::FaultKind::Garbage}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Leaves one fault at a time, so that each pass meets its own kind of bad list.
        backend->ClearFaults();
        backend->AddFault({kind, 500, "/files/data/app/", -1});
        // The first pass adds the loader and the second reuses it through a pause, so both ways of
        // starting a check meet a bad list.
        if (!loader) {
            RunLoader();
        } else {
            CheckAgain();
        }
        // The host does have b, but its list could not be read. The stored list decides, so b
        // stays out and kept stays in.
        EXPECT_THAT(loader->DatasetFolderPaths(), ElementsAre(Folder("a"), Folder("kept")));
        EXPECT_TRUE(fs::exists(Folder("kept")));
        EXPECT_THAT(ArchivesFetched(), IsEmpty());
    }
    EXPECT_THAT(korvel::Preferences::GetString(DatasetLoader::ImageListKey),
                ::testing::HasSubstr("kept.zip"));
}

TEST_F(DatasetLoaderTest, AnArchiveThatDoesNotUnpackLeavesNoHalfDatasetAndIsFetchedAgain) {
    StartBackend();
    // An error page saved as the archive, then an error status: neither leaves a folder.
    backend->AddFault({korvel::sample::FaultKind::Garbage, 200, "/files/datasets/images/b.zip", 1});
    // The two faults are met by successive checks: RunLoader gets the garbage, the first
    // CheckAgain gets the 404, and the second CheckAgain gets the real archive.
    backend->AddFault({korvel::sample::FaultKind::Fail, 404, "/files/datasets/images/b.zip", 1});
    StartSession();
    RunLoader();
    // One bad archive does not hold up the others: a is fetched and kept although b failed.
    EXPECT_THAT(loader->DatasetFolderPaths(), ElementsAre(Folder("a")));
    EXPECT_FALSE(fs::exists(Folder("b")));
    EXPECT_FALSE(fs::exists(data / "Datasets" / "Preloaded" / "Temp"));
    CheckAgain();
    EXPECT_THAT(loader->DatasetFolderPaths(), ElementsAre(Folder("a")));
    EXPECT_FALSE(fs::exists(Folder("b")));
    EXPECT_FALSE(fs::exists(data / "Datasets" / "Preloaded" / "Temp"));

    backend->ClearReceived();
    CheckAgain();
    // Since no folder was left for b, it still counts as missing and is asked for again; a is on
    // the device and is not.
    EXPECT_THAT(ArchivesFetched(), ElementsAre("b.zip"));
    EXPECT_THAT(loader->LoadedDatasetPaths(), ElementsAre(Folder("a"), Folder("b")));
}

TEST_F(DatasetLoaderTest, DatasetsWaitForTheSessionAndForNoTargetToBeTracked) {
    StartBackend();
    // A target in sight (of no dataset, so that the session leaves its status alone).
    korvel::GameObject* object = scene.CreateObject("cloud");
    auto* target = object->AddComponent<korvel::ImageTarget>();
    object->AddComponent<CustomTrackableEventHandler>();
    Step();
    target->SetStatus(korvel::TrackingStatus::Tracked);

    loader = scene.CreateObject("DatasetLoader")->AddComponent<DatasetLoader>();
    // Fetching and unpacking wait for neither the session nor the target; only activation does,
    // which the next checks show.
    ASSERT_TRUE(StepUntil([&] { return fs::exists(Folder("b")); }));
    // One second of game time, ample for a loader that did not wait to finish.
    Step(60);
    EXPECT_TRUE(loader->LoadInProgress()) << "the session has not started";
    // Lifts the first of the two conditions. The target is still tracked, so the load has to stay
    // open.
    StartSession();
    Step(60);
    EXPECT_TRUE(loader->LoadInProgress()) << "a target is tracked";
    EXPECT_TRUE(session->Images().ActiveDatasets().empty());

    // Lifts the second condition, after which the load ends without another check being started.
    target->SetStatus(korvel::TrackingStatus::NoPose);
    ASSERT_TRUE(StepUntil([&] { return !loader->LoadInProgress(); }));
    EXPECT_EQ(session->Images().ActiveDatasets().size(), 2u);
}

TEST(DatasetListTest, ReadsArchiveLinesAndPassesOverTheRest) {
    // The host is optional, as in b.zip, and so is the extension, as in d. Only the last extension
    // is cut, which turns c.v2.zip into c.v2. The empty line, ".." and ".zip" leave no usable name
    // and are passed over.
    const auto archives = DatasetLoader::ReadList("http://h/sets/a.zip\r\n"
                                                  "b.zip\n"
                                                  "\n"
                                                  "https://h/sets/c.v2.zip\n"
                                                  "http://h/sets/..\n"
                                                  "http://h/sets/.zip\n"
                                                  "http://h/sets/d\n");
    std::vector<std::string> names;
    for (const auto& archive : archives) {
        names.push_back(archive.name);
    }
    EXPECT_THAT(names, ElementsAre("a", "c.v2", "d"));
    EXPECT_EQ(archives.front().url, "http://h/sets/a.zip") << "without its CR";
}

TEST(DatasetListTest, ATargetsIdentifierComesFromItsFileOrItsFolder) {
    // The last folder's name, "set", is the identifier expected for a target that has no file of
    // its own.
    const fs::path folder = fs::temp_directory_path() / "korvel-identifiers" / "set";
    fs::create_directories(folder);
    std::ofstream(folder / "named.json") << R"({"target_id": "X1"})";
    std::ofstream(folder / "broken.json") << "{not json";
    std::ofstream(folder / "unnamed.json") << R"({"id": "X2"})";
    // Only a missing file falls back to the folder's name. A file that does not parse or lacks
    // target_id gives "default", and so does a name with a path in it, although ../set/named would
    // lead to a readable file.
    const std::pair<const char*, const char*> cases[] = {
        {"named", "X1"},
        {"none", "set"},
        {"broken", "default"},
        {"unnamed", "default"},
        {"../set/named", "default"},
    };
    for (const auto& [target, expected] : cases) {
        EXPECT_EQ(DatasetLoader::TargetIdentifier(folder.generic_string(), target), expected) << target;
    }
    // Removes the enclosing korvel-identifiers folder too, not just "set".
    fs::remove_all(folder.parent_path());
}

} // namespace
} // namespace Korvel::testing
