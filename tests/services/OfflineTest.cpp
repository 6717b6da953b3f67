#include "ServicesFixture.h"

#include "platform/Files.h"
#include "platform/Zip.h"
#include "services/storage/LocalStorage.h"

#include <gmock/gmock.h>
#include <zip.h>

#include <fstream>

namespace Korvel::testing {
namespace {
namespace fs = std::filesystem;
using ::testing::ElementsAre;

/// An archive's bytes, names taken as they are (even ones the app's own writer refuses).
std::string RawZip(const fs::path& scratch, const std::vector<std::pair<std::string, std::string>>& entries) {
    const fs::path file = scratch / "raw.zip";
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, contents] : entries) {
        zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    std::string bytes = *korvel::Files::ReadText(file);
    fs::remove(file);
    return bytes;
}

TEST_F(ServicesTest, DatasetsUnpackIntoTheirOwnFolderBesideTheTriggersFiles) {
    const fs::path folder = LocalStorage::SavedAssetFolder("poster");
    const fs::path dataset = LocalStorage::SavedDatasetFolder("poster");
    ASSERT_TRUE(korvel::Files::Replace(folder / "poster.json", "{}"));
    ASSERT_TRUE(korvel::Files::Replace(folder / "c1", "image bytes"));
    // A dataset names its target's file as the trigger's record is named.
    LocalStorage::SaveTriggerDataset(
        "poster",
        RawZip(data, {{"poster.xml", "<dataset/>"}, {"poster.json", "target"}, {"poster.jpg", "jpg"}}));
    EXPECT_EQ(*korvel::Files::ReadText(folder / "poster.json"), "{}") << "the trigger's record stays";
    EXPECT_EQ(*korvel::Files::ReadText(dataset / "poster.xml"), "<dataset/>");
    EXPECT_EQ(*korvel::Files::ReadText(dataset / "poster.json"), "target");
    EXPECT_FALSE(fs::exists(data / "Temp/TempDataset.zip"));

    LocalStorage::SaveTriggerDataset(
        "poster", RawZip(data, {{"poster.xml", "<dataset v=2/>"}, {"sub/other.xml", "x"}}));
    EXPECT_EQ(*korvel::Files::ReadText(dataset / "poster.xml"), "<dataset v=2/>") << "same name replaced";
    EXPECT_THAT(LocalStorage::GetTriggerDatasetPaths(),
                ElementsAre(dataset.string(), (dataset / "sub").string()));
    EXPECT_THAT(LocalStorage::GetSavedAssetsTriggerPaths(), ElementsAre(folder.string()));
    EXPECT_EQ(LocalStorage::GetSavedAssetsSize(), 2 + 11 + 14 + 6 + 3 + 1);
}

TEST_F(ServicesTest, ADatasetThatDoesNotUnpackRemovesOnlyItsOwnFolder) {
    const fs::path folder = LocalStorage::SavedAssetFolder("can");
    ASSERT_TRUE(korvel::Files::Replace(folder / "can.json", "{}"));
    LogCapture log;
    LocalStorage::SaveTriggerDataset("can", "this is not a zip");
    EXPECT_FALSE(fs::exists(folder / "Dataset"));
    EXPECT_TRUE(fs::exists(folder / "can.json")) << "the trigger's record stays";
    EXPECT_FALSE(fs::exists(data / "Temp/TempDataset.zip"));
    EXPECT_FALSE(log.lines.empty());

    // Entries that would climb out are refused the same way, and nothing lands outside.
    LocalStorage::SaveTriggerDataset("can", RawZip(data, {{"../../escaped.xml", "x"}, {"ok.xml", "y"}}));
    EXPECT_FALSE(fs::exists(folder / "Dataset"));
    EXPECT_FALSE(fs::exists(data / "escaped.xml"));
    EXPECT_FALSE(fs::exists(folder / "escaped.xml"));
    EXPECT_FALSE(fs::exists(data / "SavedAssets/escaped.xml"));
}

TEST_F(ServicesTest, AnEmptyOrPathLikeIdDeletesNothing) {
    ASSERT_TRUE(korvel::Files::Replace(LocalStorage::SavedAssetFolder("keep") / "keep.json", "{}"));
    LogCapture log;
    for (const char* id : {"", ".", "..", "a/b", "../SavedAssets"}) {
        LocalStorage::DeleteSavedAssetFolder(id);
        LocalStorage::SaveTriggerDataset(id, "x");
    }
    EXPECT_TRUE(fs::exists(LocalStorage::SavedAssetFolder("keep") / "keep.json"));
    EXPECT_EQ(log.lines.size(), 10u);
    LocalStorage::DeleteSavedAssetFolder("keep");
    EXPECT_TRUE(LocalStorage::GetSavedAssetsTriggerPaths().empty());
    LocalStorage::ClearSavedAssets();
    EXPECT_FALSE(fs::exists(data / "SavedAssets"));
    EXPECT_EQ(LocalStorage::GetSavedAssetsSize(), 0);
}

TEST_F(ServicesTest, SavedCampaignIdsComeFromTheFolderUntilKept) {
    EXPECT_TRUE(LocalStorage::GetCampaignIDList().empty());
    ASSERT_TRUE(korvel::Files::Replace(data / "SavedPresentationInfo/a.json", "{}"));
    ASSERT_TRUE(korvel::Files::Replace(data / "SavedPresentationInfo/b.json", "{}"));
    EXPECT_THAT(LocalStorage::GetCampaignIDList(), ElementsAre("a", "b"));
    LocalStorage::RemoveIDFromCampaignIDList("a");
    EXPECT_FALSE(fs::exists(data / "SavedPresentationInfo/a.json"));
    ASSERT_TRUE(korvel::Files::Replace(data / "SavedPresentationInfo/c.json", "{}"));
    EXPECT_THAT(LocalStorage::GetCampaignIDList(), ElementsAre("b")) << "the kept list answers";
    LocalStorage::RemoveIDFromCampaignIDList("b");
    EXPECT_THAT(LocalStorage::GetCampaignIDList(), ElementsAre("c")) << "empty again: the folder is read";
}

} // namespace
} // namespace Korvel::testing
