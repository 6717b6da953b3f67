#include "ServicesFixture.h"

#include "client/models/ContentTypes.h"
#include "platform/Files.h"
#include "platform/LoopbackServer.h"
#include "platform/Zip.h"
#include "services/storage/AssetSaver.h"
#include "services/storage/LocalStorage.h"

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <mutex>

namespace Korvel::testing {
namespace {
namespace fs = std::filesystem;
namespace Models = KorvelLibrary::Models;
namespace Contents = KorvelLibrary::Models::ContentTypes;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

/// Serves /media/NAME as "bytes of NAME", /missing/... as 404, and /dataset.zip.
struct FileServer {
    FileServer() {
        server.Routes().Get(
            R"(/(\w+)/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
                {
                    std::lock_guard lock(mutex);
                    requested.push_back(request.path);
                }
                if (request.matches[1] == "missing") {
                    response.status = 404;
                    response.set_content("not found", "text/plain");
                } else if (request.matches[1] == "dataset") {
                    response.set_content(dataset, "application/zip");
                } else {
                    response.set_content("bytes of " + request.matches[2].str(), "application/octet-stream");
                }
            });
        server.Start();
    }
    std::vector<std::string> Requested() {
        std::lock_guard lock(mutex);
        return requested;
    }
    std::string dataset;
    std::mutex mutex;
    std::vector<std::string> requested;
    korvel::LoopbackServer server;
};

struct WithFileServer {
    FileServer files;
};

class OfflineSaveTest : public WithFileServer, public ServicesTest {
public:
    std::string Url(const std::string& path) const { return files.server.Url(path); }

    Models::Ref<Models::Trigger> Trigger() {
        auto trigger = std::make_shared<Models::TriggerTypes::CloudImage>();
        trigger->Id = "t-1";
        trigger->Identifier = "poster";
        auto image = std::make_shared<Contents::SimpleImage>();
        image->Id = "c1";
        image->ImageUrl = Url("/media/pic.jpg");
        auto video = std::make_shared<Contents::SimpleVideo>();
        video->Id = "c2";
        video->VideoUrl = Url("/media/clip");
        auto panorama = std::make_shared<Contents::PanoramaVideo>();
        panorama->Id = "c3";
        panorama->VideoUrl = Url("/media/pano");
        auto bundle = std::make_shared<Contents::AssetBundle>();
        bundle->Id = "c4";
        for (const char* device : {"ios", "android"}) {
            auto url = std::make_shared<Models::DeviceUrl>();
            url->Device = device;
            url->Url = Url(std::string("/media/bundle-") + device);
            bundle->DeviceUrls->push_back(url);
        }
        auto model = std::make_shared<Contents::AssetModel>(); // no addresses: not saved
        model->Id = "c5";
        auto broken = std::make_shared<Contents::Audio>();
        broken->Id = "c6";
        broken->AudioUrl = Url("/missing/sound.mp3");
        auto text = std::make_shared<Contents::TextBox>(); // never saved
        text->Id = "c7";
        for (Models::Ref<Models::Content> content : std::initializer_list<Models::Ref<Models::Content>>{
                 image, video, panorama, bundle, model, broken, text}) {
            trigger->Contents->push_back(content);
        }
        trigger->Contents->push_back(nullptr); // a kind this version does not know
        return trigger;
    }
    Models::Ref<Models::Campaign> Campaign(const Models::Ref<Models::Trigger>& trigger) {
        auto campaign = std::make_shared<Models::Campaign>();
        campaign->Id = "camp-1";
        campaign->Triggers->push_back(trigger);
        return campaign;
    }
    void Save(const std::string& datasetUrl, const Models::Ref<Models::Campaign>& campaign,
              const Models::Ref<Models::Trigger>& trigger) {
        auto* object = engine.GetScene().CreateObject(AssetSaver::ObjectName);
        object->AddComponent<AssetSaver>()->SaveAssets(datasetUrl, campaign, trigger);
        ASSERT_TRUE(StepUntil([&] { return !engine.GetScene().Find(AssetSaver::ObjectName); }));
    }
    std::vector<std::string> Saved() {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(data / "SavedAssets/poster")) {
            if (entry.is_regular_file()) {
                names.push_back(fs::relative(entry.path(), data / "SavedAssets/poster").string());
            }
        }
        return names;
    }
};

std::string DatasetArchive(const fs::path& scratch) {
    const fs::path file = scratch / "made.zip";
    EXPECT_TRUE(korvel::Zip::Write(file, {{"poster.xml", "<dataset/>"}, {"poster.dat", "features"}}));
    std::string bytes = *korvel::Files::ReadText(file);
    fs::remove(file);
    return bytes;
}

TEST_F(OfflineSaveTest, SavesRecordsContentsAndTheDatasetOnce) {
    files.dataset = DatasetArchive(data);
    const auto trigger = Trigger();
    Save(Url("/dataset/poster.zip"), Campaign(trigger), trigger);
    EXPECT_THAT(Saved(),
                UnorderedElementsAre("poster.json", "campaign.json", "c1", "c2__640.mp4", "c3__1920.mp4",
                                     "c4", "Dataset/poster/poster.xml", "Dataset/poster/poster.dat"));
    EXPECT_EQ(*korvel::Files::ReadText(data / "SavedAssets/poster/c2__640.mp4"), "bytes of clip__640.mp4");
    EXPECT_EQ(*korvel::Files::ReadText(data / "SavedAssets/poster/c4"), "bytes of bundle-android");
    EXPECT_FALSE(fs::exists(data / "SavedAssets/poster/c6")) << "an HTTP error is never content";
    EXPECT_THAT(files.Requested(),
                ElementsAre("/media/pic.jpg", "/media/clip__640.mp4", "/media/pano__1920.mp4",
                            "/media/bundle-android", "/missing/sound.mp3", "/dataset/poster.zip"));

    // Again: the records are rewritten, and only what is missing is downloaded; the dataset is there.
    fs::remove(data / "SavedAssets/poster/c1");
    Save(Url("/dataset/poster.zip"), Campaign(trigger), trigger);
    EXPECT_THAT(files.Requested(),
                ElementsAre("/media/pic.jpg", "/media/clip__640.mp4", "/media/pano__1920.mp4",
                            "/media/bundle-android", "/missing/sound.mp3", "/dataset/poster.zip",
                            "/media/pic.jpg", "/missing/sound.mp3"));
    const auto stored = LocalStorage::LoadTriggerData("poster");
    ASSERT_TRUE(stored);
    const Models::Present contents(stored->Contents);
    EXPECT_EQ(std::distance(contents.begin(), contents.end()), 7)
        << "the unknown kind stays a missing element";
    EXPECT_TRUE(std::dynamic_pointer_cast<Models::TriggerTypes::CloudImage>(stored));
    EXPECT_EQ(LocalStorage::LoadSavedAssetsCampaign("poster")->Id, "camp-1");
}

TEST_F(OfflineSaveTest, WithoutADatasetAddressOnlyContentsAreSaved) {
    const auto trigger = Trigger();
    Save("", Campaign(trigger), trigger);
    EXPECT_FALSE(fs::exists(data / "SavedAssets/poster/Dataset"));
    EXPECT_TRUE(fs::exists(data / "SavedAssets/poster/c1"));
    Save("", nullptr, nullptr); // nothing to save: the saver still goes away
}

TEST_F(ServicesTest, TriggerRecordsRoundTripAndSurviveFailedWrites) {
    EXPECT_FALSE(LocalStorage::LoadTriggerData("none"));
    auto trigger = std::make_shared<Models::TriggerTypes::CloudMark>();
    trigger->Identifier = "marker";
    trigger->Name = "Marker";
    auto campaign = std::make_shared<Models::Campaign>();
    campaign->Id = "camp";
    campaign->Triggers->push_back(trigger);
    LocalStorage::SaveTriggerDataToFile(campaign, trigger);
    EXPECT_FALSE(LocalStorage::LoadTriggerData("nofolder"));
    fs::create_directories(data / "SavedAssets/empty");
    EXPECT_FALSE(LocalStorage::LoadTriggerData("empty")) << "a folder without the file";
    ASSERT_TRUE(LocalStorage::LoadTriggerData("marker"));
    EXPECT_EQ(LocalStorage::LoadTriggerData("marker")->Name, "Marker");

    const std::string oldTrigger = *korvel::Files::ReadText(data / "SavedAssets/marker/marker.json");
    const std::string oldCampaign = *korvel::Files::ReadText(data / "SavedAssets/marker/campaign.json");
    auto image = std::make_shared<Contents::SimpleImage>();
    image->Id = "c1";
    LocalStorage::SaveContent(trigger, image, "old picture");
    trigger->Name = std::string(100'000, 'n');
    campaign->Name = std::string(100'000, 'c');
    {
        FileSizeLimit limit(4096);
        LocalStorage::SaveTriggerDataToFile(campaign, trigger);
        LocalStorage::SaveContent(trigger, image, std::string(100'000, 'p'));
    }
    EXPECT_EQ(*korvel::Files::ReadText(data / "SavedAssets/marker/marker.json"), oldTrigger);
    EXPECT_EQ(*korvel::Files::ReadText(data / "SavedAssets/marker/campaign.json"), oldCampaign);
    EXPECT_EQ(*korvel::Files::ReadText(data / "SavedAssets/marker/c1"), "old picture");
    EXPECT_EQ(popups->shown.size(), 3u);

    std::ofstream(data / "SavedAssets/marker/marker.json") << "{\"behavior\":";
    LogCapture log;
    EXPECT_FALSE(LocalStorage::LoadTriggerData("marker"));
    EXPECT_TRUE(log.Contains("marker.json"));
    EXPECT_TRUE(LocalStorage::LoadSavedAssetsCampaign("marker")) << "the campaign still loads";
}

TEST_F(ServicesTest, SavedAssetPathsFollowTheContentKind) {
    auto trigger = std::make_shared<Models::TriggerTypes::Addressable>();
    trigger->Identifier = "t";
    auto video = std::make_shared<Contents::SimpleVideo>();
    video->Id = "c1";
    auto panorama = std::make_shared<Contents::PanoramaVideo>();
    panorama->Id = "c1";
    auto image = std::make_shared<Contents::SimpleImage>();
    image->Id = "c1";
    const fs::path folder = data / "SavedAssets/t";
    EXPECT_EQ(LocalStorage::GetSavedAssetPath(trigger, video), (folder / "c1__640.mp4").string());
    EXPECT_EQ(LocalStorage::GetSavedAssetPath(trigger, panorama), (folder / "c1__1920.mp4").string());
    EXPECT_EQ(LocalStorage::GetSavedAssetPath(trigger, image), (folder / "c1").string());
    LogCapture log;
    image->Id = "../../c1";
    EXPECT_EQ(LocalStorage::GetSavedAssetPath(trigger, image), "");
    LocalStorage::SaveContent(trigger, image, "bytes");
    EXPECT_FALSE(fs::exists(data / "c1"));

    // Ids that name the trigger's own records or its dataset folder are refused, and the records stay.
    LocalStorage::SaveTriggerDataToFile(std::make_shared<Models::Campaign>(), trigger);
    for (const char* id : {"t.json", "campaign.json", "Dataset"}) {
        SCOPED_TRACE(id);
        image->Id = id;
        EXPECT_EQ(LocalStorage::GetSavedAssetPath(trigger, image), "");
        LocalStorage::SaveContent(trigger, image, "bytes");
    }
    EXPECT_TRUE(LocalStorage::LoadTriggerData("t"));
    EXPECT_TRUE(LocalStorage::LoadSavedAssetsCampaign("t"));
    EXPECT_TRUE(log.Contains("it names a file of the saved trigger"));
}

TEST_F(ServicesTest, SavedCampaignsAreKeptAndFilteredByTheValidator) {
    auto presentation = std::make_shared<Models::PresentationInfo>();
    presentation->Name = "Spring";
    EXPECT_TRUE(LocalStorage::AddIDTocampaignIDList(presentation, "a"));
    EXPECT_FALSE(LocalStorage::AddIDTocampaignIDList(presentation, "a")) << "known: the file is rewritten";
    auto other = std::make_shared<Models::PresentationInfo>();
    other->Name = "";
    EXPECT_TRUE(LocalStorage::AddIDTocampaignIDList(other, "b"));
    EXPECT_FALSE(LocalStorage::AddIDTocampaignIDList(other, "")) << "no empty id";
    EXPECT_EQ(LocalStorage::GetSavedPresentationInfos().size(), 2u);
    LogCapture log;
    const auto valid = LocalStorage::GetSavedPresentationInfos(
        [](const auto& info) { return info->Name && !info->Name->empty(); });
    ASSERT_EQ(valid.size(), 1u);
    EXPECT_EQ(valid[0]->Name, "Spring");
    EXPECT_TRUE(log.Contains("Got invalid presinfo from saved json"));
    EXPECT_TRUE(fs::exists(data / "SavedPresentationInfo/b.json")) << "an invalid one stays on disk";

    const std::string old = *korvel::Files::ReadText(data / "SavedPresentationInfo/a.json");
    presentation->Description = std::string(100'000, 'd');
    {
        FileSizeLimit limit(4096);
        LocalStorage::AddIDTocampaignIDList(presentation, "a");
    }
    EXPECT_EQ(*korvel::Files::ReadText(data / "SavedPresentationInfo/a.json"), old);
}

TEST_F(ServicesTest, PresentationObjectsAreFoundByTheirTrigger) {
    auto campaign = std::make_shared<Models::Campaign>();
    EXPECT_FALSE(LocalStorage::GetPresentationObjectFromCampaign(campaign, "x")) << "no presentation";
    campaign->PresentationInfo = std::make_shared<Models::PresentationInfo>();
    auto object = std::make_shared<Models::PresentationObject>();
    object->Trigger = std::make_shared<Models::TriggerTypes::Addressable>();
    object->Trigger->Identifier = "x";
    campaign->PresentationInfo->PresentationObjects->push_back(nullptr);
    campaign->PresentationInfo->PresentationObjects->push_back(object);
    EXPECT_EQ(LocalStorage::GetPresentationObjectFromCampaign(campaign, "x"), object);
    EXPECT_FALSE(LocalStorage::GetPresentationObjectFromCampaign(campaign, "y"));
}

} // namespace
} // namespace Korvel::testing
