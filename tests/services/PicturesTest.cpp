#include "ServicesFixture.h"

#include "engine/assets/AssetSystem.h"
#include "platform/Files.h"
#include "services/storage/LocalStorage.h"
#include "services/storage/PictureWrites.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Korvel::testing {
namespace {
namespace fs = std::filesystem;

korvel::Image Picture(int width, int height) {
    korvel::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
    return image;
}

/// Runs tasks for the gallery listing.
class Runner : public korvel::Component {};

TEST_F(ServicesTest, CapturesAreSavedAsPngAndBadNamesAreNot) {
    LocalStorage::SaveTextureToDevice(Picture(20, 10), "KorvelScreenShot_1767000000_250",
                                      LocalStorage::ImageType::ScreenCapture, true);
    LocalStorage::SaveTextureToDevice(Picture(2, 2), "a:b", LocalStorage::ImageType::ScreenCapture, false);
    LocalStorage::SaveTextureToDevice(Picture(2, 2), "", LocalStorage::ImageType::ScreenCapture, false);
    LocalStorage::SaveTextureToDevice(Picture(2, 2), "../up", LocalStorage::ImageType::ScreenCapture, false);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data / "CapturedPictures")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names, ::testing::ElementsAre("KorvelScreenShot_1767000000_250.png"));
    EXPECT_FALSE(fs::exists(data / "up.png"));
    EXPECT_TRUE(popups->shown.empty());
    const auto loaded =
        LocalStorage::LoadGalleryImage(data / "CapturedPictures/KorvelScreenShot_1767000000_250.png");
    EXPECT_EQ(loaded->width, 20);
    EXPECT_EQ(LocalStorage::LoadGalleryImage(data / "CapturedPictures/none.png")->width, 2);
}

TEST_F(ServicesTest, ACaptureIsWrittenOnAWorkerAndWhatReadsOrRemovesItWaitsForIt) {
    auto& assets = engine.AddSystem<korvel::AssetSystem>();
    // Large enough that its encoding is still under way when the reader comes.
    const korvel::Image big = Picture(1500, 1500);
    const fs::path read = data / "CapturedPictures/KorvelScreenShot_1767000000_1.png";
    const fs::path removed = data / "CapturedPictures/KorvelScreenShot_1767000000_2.png";
    LocalStorage::SaveTextureToDevice(big, read.stem().string(), LocalStorage::ImageType::ScreenCapture,
                                      false);
    LocalStorage::SaveTextureToDevice(big, removed.stem().string(), LocalStorage::ImageType::ScreenCapture,
                                      false);
    EXPECT_EQ(LocalStorage::LoadGalleryImage(read)->width, 1500) << "the viewer reads it at once";
    PictureWrites::Wait(removed);
    fs::remove(removed);
    ASSERT_TRUE(assets.WaitAll(30));
    EXPECT_FALSE(fs::exists(removed)) << "a capture deleted at once does not come back";

    // A folder in the way of the file: the user is told, once its write has failed.
    fs::create_directories(data / "CapturedPictures/KorvelScreenShot_1767000000_3.png");
    LocalStorage::SaveTextureToDevice(Picture(4, 4), "KorvelScreenShot_1767000000_3",
                                      LocalStorage::ImageType::ScreenCapture, false);
    ASSERT_TRUE(assets.WaitAll(30));
    EXPECT_EQ(popups->shown.size(), 1u);
}

TEST_F(ServicesTest, GalleryListsNewestFirstAsThumbnailsTwoFrameEndsApart) {
    auto* runner = engine.GetScene().CreateObject("Gallery")->AddComponent<Runner>();
    std::vector<std::pair<std::string, int>> seen;
    const auto listen = [&](std::shared_ptr<korvel::Image> image, const std::string& path) {
        seen.push_back({fs::path(path).filename().string(), image->width});
    };
    runner->StartTask(LocalStorage::LoadGalleryImages(listen));
    EXPECT_TRUE(seen.empty()) << "no folder, no pictures";

    const std::pair<const char*, int> pictures[] = {{"ten.png", 10}, {"twelve.png", 12}, {"eleven.png", 11}};
    for (const auto& [name, hour] : pictures) {
        LocalStorage::SaveTextureToDevice(Picture(100, 50), fs::path(name).stem().string(),
                                          LocalStorage::ImageType::ScreenCapture, false);
        const fs::path path = data / "CapturedPictures" / name;
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 - hour));
    }
    std::ofstream(data / "CapturedPictures/VideoCapture_1.png") << "not a picture";
    fs::last_write_time(data / "CapturedPictures/VideoCapture_1.png",
                        fs::file_time_type::clock::now() - std::chrono::hours(30));
    runner->StartTask(LocalStorage::LoadGalleryImages(listen));
    ASSERT_EQ(seen.size(), 1u) << "the first at once";
    EXPECT_EQ(seen[0], (std::pair<std::string, int>{"twelve.png", 10})) << "a tenth of the width";
    Step();
    EXPECT_EQ(seen.size(), 1u);
    Step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, "eleven.png");
    Step(4);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].first, "ten.png");
    EXPECT_EQ(seen[3], (std::pair<std::string, int>{"VideoCapture_1.png", 1}))
        << "unreadable: the empty picture";
}

TEST_F(ServicesTest, CampaignHistoryKeepsFirstOpeningOrderAndSurvivesFailedWrites) {
    EXPECT_TRUE(LocalStorage::GetCampaignHistory().empty());
    LocalStorage::AddToCampaignHistory("c1");
    LocalStorage::AddToCampaignHistory("c2");
    EXPECT_EQ(LocalStorage::AddToCampaignHistory("c1"), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(*korvel::Files::ReadText(data / "CampaignHistory.json"), R"(["c1","c2"])");
    {
        FileSizeLimit limit(16);
        EXPECT_EQ(LocalStorage::AddToCampaignHistory("a-much-longer-campaign-id"),
                  (std::vector<std::string>{"c1", "c2", "a-much-longer-campaign-id"}));
    }
    EXPECT_EQ(LocalStorage::GetCampaignHistory(), (std::vector<std::string>{"c1", "c2"})) << "old file kept";
    EXPECT_EQ(popups->shown.size(), 1u);

    std::ofstream(data / "CampaignHistory.json") << "null";
    EXPECT_TRUE(LocalStorage::GetCampaignHistory().empty());
    std::ofstream(data / "CampaignHistory.json") << "[\"c1\",";
    LogCapture log;
    EXPECT_TRUE(LocalStorage::GetCampaignHistory().empty());
    EXPECT_TRUE(log.Contains("CampaignHistory.json"));
}

} // namespace
} // namespace Korvel::testing
