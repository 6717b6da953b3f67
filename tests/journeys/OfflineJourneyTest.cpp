#include "Journey.h"

#include "base/Text.h"
#include "client/converters/ModelJson.h"
#include "client/models/Campaign.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace korvel::testing {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

/// The poster saved for offline use in the data folder, as the app's saver leaves it: the trigger
/// and its campaign in the stored form, and the picture's file named by its content's id.
void SavePosterOffline(Journey& journey) {
    std::string text = ReadAll(journey.CampaignFolder() / "campaigns" / "poster.json");
    text = Text::ReplaceAll(text, "{files}", journey.Backend().RootUrl() + "files/");
    auto campaign = KorvelLibrary::Converters::ReadCampaign(text, "poster.json");
    ASSERT_TRUE(campaign) << campaign.Error();
    KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger> poster;
    for (const auto& trigger : KorvelLibrary::Models::Present((*campaign)->Triggers)) {
        poster = trigger->Identifier == "poster" ? trigger : poster;
    }
    ASSERT_TRUE(poster);
    const std::filesystem::path folder = journey.DataFolder() / "SavedAssets" / "poster";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "poster.json") << KorvelLibrary::Converters::WriteTrigger(poster);
    std::ofstream(folder / "campaign.json") << KorvelLibrary::Converters::WriteCampaign(*campaign);
    std::filesystem::copy_file(journey.CampaignFolder() / "files" / "media" / "welcome.png",
                               folder / "poster-image");
}

/// A poster saved for offline use, and the backend gone: the app starts with the datasets it has,
/// recognises the poster, and shows its saved picture and text on it.
TEST(OfflineJourney, ASavedPrintShowsItsContentWithTheBackendDown) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_EQ(journey.Quit(), 0) << journey.Errors();
    SavePosterOffline(journey);
    journey.Backend().Stop();

    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.Do("settle").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    EXPECT_TRUE(journey.StepUntilText("Welcome to the poster tour", 120)) << journey.Errors();
    ASSERT_TRUE(journey.Do("settle").value("ok", false));
    journey.Do("step 60");
    const auto picture = Journey::ScreenOf(journey.Objects(), "poster-image");
    ASSERT_TRUE(picture);
    const Image screen = journey.Shot("offline-poster");
    const auto shown = MeanColour(screen, picture->first - 60, picture->second, 10);
    EXPECT_GT(shown[2], shown[0] + 40)
        << "the saved blue picture: " << shown[0] << " " << shown[1] << " " << shown[2];
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
