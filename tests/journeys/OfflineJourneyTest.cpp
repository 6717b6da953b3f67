/*
 * Proves that a trigger saved on the device is enough to recognise and show it. A first run with
 * the backend up saves the poster and quits; the test then checks the saved files, deletes the
 * downloaded datasets and stops the backend. A second run over the same data folder has to find
 * the poster again, and its picture is judged by colour. The helper tells the datasets to delete
 * from the saved ones that must stay.
 */
#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

/// The datasets downloaded from the backend's lists, as against those saved with a trigger.
std::vector<fs::path> DownloadedDatasets(const fs::path& data) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".xml" || path.find("SavedAssets") != std::string::npos) {
            continue;
        }
        // Only the first 256 bytes are searched for the tag. A shorter file makes the read fail at
        // its end, but the bytes already read stay in the zero-filled string and are still
        // searched.
        std::string head(256, '\0');
        std::ifstream(entry.path()).read(head.data(), static_cast<std::streamsize>(head.size()));
        if (head.find("<dataset") != std::string::npos) {
            // A folder with two matching files is listed twice; the later remove_all does nothing
            // for a path already gone.
            found.push_back(entry.path().parent_path());
        }
    }
    return found;
}

/// The poster, once seen, saves itself for offline use. With the backend gone and the downloaded
/// datasets deleted, the app recognises it from its saved dataset and shows its saved picture.
TEST(OfflineJourney, ATriggerSavedOfflineIsRecognisedAndShownWithTheBackendDown) {
    Journey journey;
    // The poster saves itself for offline use, its recognition dataset included.
    journey.AddTriggerBehaviour(
        "poster.json", "poster",
        {{"Name", "SaveAssets"},
         {"Arguments", {{{"Name", "DatasetURL"}, {"Value", "{files}datasets/images/korvel-samples.zip"}}}}});
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    const fs::path saved = journey.DataFolder() / "SavedAssets" / "poster";
    // Neither condition is enough alone: AssetSaver is also absent before the save begins, and the
    // picture's file may exist while the rest is still being saved.
    ASSERT_TRUE(journey.StepUntil(
        [&](const Json& objects) {
            return !Journey::Find(objects, "AssetSaver") && fs::exists(saved / "poster-image");
        },
        1200))
        << "the save never ended: " << journey.Errors();
    // The app has to end before its folders are deleted, so that the second run starts from what
    // is on disk.
    ASSERT_EQ(journey.Quit(), 0) << journey.Errors();
    EXPECT_TRUE(fs::exists(saved / "poster.json") && fs::exists(saved / "campaign.json"));
    bool datasetSaved = false;
    for (const auto& entry : fs::recursive_directory_iterator(saved)) {
        datasetSaved = datasetSaved || entry.path().filename() == "korvel-samples.xml";
    }
    ASSERT_TRUE(datasetSaved) << "the recognition dataset is saved with the trigger";

    // The list is complete before anything is deleted, so no folder vanishes under the directory
    // iterator. An empty list would mean that the deletion proves nothing.
    const std::vector<fs::path> downloaded = DownloadedDatasets(journey.DataFolder());
    ASSERT_FALSE(downloaded.empty()) << "the lists' datasets were in";
    for (const fs::path& folder : downloaded) {
        fs::remove_all(folder);
    }
    journey.Backend().Stop();

    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.Settle()) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    EXPECT_TRUE(journey.StepUntilText("Welcome to the poster tour", 120)) << journey.Errors();
    ASSERT_TRUE(journey.Settle());
    journey.Do("step 60");
    const auto picture = Journey::ScreenOf(journey.Objects(), "poster-image");
    ASSERT_TRUE(picture);
    const Image screen = journey.Shot("offline-poster");
    const auto shown = MeanColour(screen, picture->first - 60, picture->second, 10);
    // Finding the object does not show that its picture was loaded, so the pixels decide: blue
    // must exceed red by more than 40.
    EXPECT_GT(shown[2], shown[0] + 40)
        << "the saved blue picture: " << shown[0] << " " << shown[1] << " " << shown[2];
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
