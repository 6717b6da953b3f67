#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace korvel::testing {
namespace {

int Requests(Journey& journey, const std::string& pathPart) {
    int count = 0;
    for (const auto& request : journey.Backend().Received()) {
        count += request.path.find(pathPart) != std::string::npos;
    }
    return count;
}

bool Shows(const Json& objects, const std::string& text) {
    for (const Json& object : objects) {
        if (object.value("active", false) && object.value("text", "") == text) {
            return true;
        }
    }
    return false;
}

/// Drags the dashboard down from its top by `pixels` and lets go.
void PullDown(Journey& journey, int pixels) {
    for (int y = 360; y <= 360 + pixels; y += 20) {
        journey.Do("touch 270 " + std::to_string(y));
    }
    journey.Do("release");
}

bool OpenDashboard(Journey& journey) {
    return journey.Do("click Dashboard").value("ok", false) && journey.StepUntilText("Poster Tour", 600) &&
           journey.StepUntilText("Playground Day", 600);
}

constexpr const char* NoConnection = "No connection. Check your network and try again.";

/// The dashboard lists the promoted and featured campaigns with their pictures; a campaign's page
/// offers its prints, and one of them brings its content to the scanner without scanning it.
TEST(DashboardJourney, FromTheDashboardToACampaignPageToItsContent) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    // Away from the prints: one found while the page's content loads would take its place.
    ASSERT_TRUE(journey.Do("look floor").value("ok", false));
    ASSERT_TRUE(OpenDashboard(journey)) << journey.Errors();
    EXPECT_EQ(Requests(journey, "presentations/promoted"), 1) << "the list fetched at start-up is used";
    ASSERT_TRUE(journey.Settle());
    journey.Do("step 10");
    const Image dashboard = journey.Shot("dashboard");
    // The poster's cover is blue-green, in the first entry's picture.
    const auto cover = MeanColour(dashboard, 100, 381, 10);
    EXPECT_GT(cover[2], cover[0] + 40) << "the cover is shown, not the placeholder";

    ASSERT_TRUE(journey.Do("click Poster Tour").value("ok", false));
    ASSERT_TRUE(journey.StepUntilText("Open without scanning", 120)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("The marker", 60));
    journey.Settle();
    journey.Shot("campaign-page");

    ASSERT_TRUE(journey.Do("click The poster").value("ok", false));
    // Off its print, the content goes to the playground: the room's floor is found, a tap places it.
    ASSERT_TRUE(journey.PlaceInPlayground()) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::Find(objects, "poster-image").has_value(); }, 300))
        << "the poster's content never came: " << journey.Errors();
    const Json objects = journey.Objects();
    EXPECT_TRUE(Journey::Find(objects, "ScanningView").has_value()) << "the scanner shows the content";
    EXPECT_FALSE(Journey::Find(objects, "ContentPageView").has_value());
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// A pull down the dashboard fetches the lists again; a list request that fails ends the loading
/// with the saved campaigns and the connection-problem text, and the next pull recovers.
TEST(DashboardJourney, PullToRefreshAndAFailedListThatRecovers) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    journey.Backend().AddFault({sample::FaultKind::Fail, 500, "/api/v3/campaigns/presentations/featured", 1});
    ASSERT_TRUE(journey.Do("click Dashboard").value("ok", false));
    ASSERT_TRUE(journey.StepUntilText(NoConnection, 600)) << journey.Errors();
    Json objects = journey.Objects();
    EXPECT_TRUE(Shows(objects, "Poster Tour")) << "the promoted list stays";
    EXPECT_FALSE(Shows(objects, "Playground Day"));
    journey.Shot("dashboard-list-failed");

    PullDown(journey, 300);
    ASSERT_TRUE(journey.StepUntilText("Playground Day", 600)) << journey.Errors();
    journey.Do("step 30");
    objects = journey.Objects();
    EXPECT_FALSE(Shows(objects, NoConnection));
    EXPECT_TRUE(Shows(objects, "Poster Tour"));
    EXPECT_EQ(Requests(journey, "presentations/promoted"), 2) << "the pull asked again";
    EXPECT_EQ(Requests(journey, "presentations/featured"), 2);

    // A short pull does nothing.
    PullDown(journey, 40);
    journey.Do("step 30");
    EXPECT_EQ(Requests(journey, "presentations/promoted"), 2);
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// Without a connection the dashboard says so and lists only the saved campaigns that have
/// offline data.
TEST(DashboardJourney, OfflineListsOnlySavedCampaignsWithOfflineData) {
    // No print in view: the campaign comes from its page, and later its offline copy stays away.
    Journey::Options options;
    options.camera = std::string(KORVEL_SAMPLES) + "/backend/files/media/welcome.png";
    Journey journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(OpenDashboard(journey)) << journey.Errors();
    ASSERT_TRUE(journey.Do("click Poster Tour").value("ok", false));
    ASSERT_TRUE(journey.StepUntilText("The poster", 120));
    ASSERT_TRUE(journey.Do("click The poster").value("ok", false));
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::Find(objects, "poster-image").has_value(); }, 900))
        << journey.Errors();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();

    // The poster's trigger has an offline copy; a second saved campaign has none.
    const auto data = journey.DataFolder();
    const auto saved = data / "SavedPresentationInfo" / "c-poster.json";
    ASSERT_TRUE(std::filesystem::exists(saved)) << "loading the campaign saved it";
    Json other = Json::parse(std::ifstream(saved));
    other["Name"] = "Without offline data";
    for (Json& item : other["PresentationObjects"]) {
        item["Trigger"]["identifier"] = "elsewhere";
    }
    std::ofstream(data / "SavedPresentationInfo" / "c-other.json") << other.dump();
    Json campaign = Json::parse(std::ifstream(journey.CampaignFolder() / "campaigns" / "poster.json"));
    std::filesystem::create_directories(data / "SavedAssets" / "poster");
    std::ofstream(data / "SavedAssets" / "poster" / "poster.json") << campaign["Triggers"][0].dump();

    journey.Backend().Stop();
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    journey.Do("step 30");
    // Started without a backend, the app drops the first tap (noticed, not this journey's
    // concern): tap until the dashboard opens.
    for (int tries = 0; tries < 3 && !Journey::Find(journey.Objects(), "CampaignPageView"); ++tries) {
        journey.Do("click Dashboard");
        journey.Do("step 5");
    }
    ASSERT_TRUE(journey.StepUntilText(NoConnection, 600)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Poster Tour", 120)) << "the saved campaign with offline data";
    journey.Do("step 30");
    const Json objects = journey.Objects();
    EXPECT_FALSE(Shows(objects, "Without offline data"));
    EXPECT_FALSE(Shows(objects, "Playground Day"));
    EXPECT_TRUE(Journey::Find(objects, "ConnectionProblemText").has_value()) << "the page says so too";
    journey.Shot("dashboard-offline");
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// A link to a campaign opens its page; a link to an unknown one says that the content could not
/// be shown and leaves no loader behind.
TEST(DashboardJourney, CampaignLinksOpenTheirPage) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.Do("link korvel://presentation/c-playground").value("ok", false));
    ASSERT_TRUE(journey.StepUntilText("The can", 600)) << journey.Errors();
    Json objects = journey.Objects();
    EXPECT_TRUE(Shows(objects, "Playground Day"));
    EXPECT_FALSE(Journey::Find(objects, "Delete").has_value()) << "a featured campaign, not a saved one";
    EXPECT_FALSE(Journey::Find(objects, "FullscreenLoadingAnimation").has_value());

    ASSERT_TRUE(journey.Do("link korvel://presentation/c-nowhere").value("ok", false));
    ASSERT_TRUE(journey.StepUntilText("This content could not be shown", 600)) << journey.Errors();
    journey.Do("step 10");
    objects = journey.Objects();
    EXPECT_FALSE(Journey::Find(objects, "FullscreenLoadingAnimation").has_value());
    EXPECT_FALSE(Journey::Find(objects, "ContentPageView").has_value()) << "no page for an unknown campaign";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// A backend that needs a newer app stops it: the update question over a blocking loader, and
/// either answer ends the app.
TEST(DashboardJourney, AForcedUpdateEndsTheApp) {
    Journey journey;
    journey.Backend().SetMinimumVersion("9.0.0");
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    journey.Do("step 30");
    for (int page = 0; page < 5 && journey.Do("click OK").value("ok", false); ++page) {
        journey.Do("step 20");
    }
    ASSERT_TRUE(journey.StepUntilText("A new version of the app is available", 600)) << journey.Errors();
    EXPECT_TRUE(Journey::Find(journey.Objects(), "FullscreenLoadingAnimation").has_value());
    journey.Shot("forced-update");
    ASSERT_TRUE(journey.Do("click Close").value("ok", false));
    journey.Do("step 5");
    EXPECT_FALSE(journey.Do("step 1").value("ok", false)) << "the app has ended";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
