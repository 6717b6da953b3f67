/*
 * Checks how a saved copy of a trigger and the backend's answer work together when both exist.
 * Each test first writes the trigger "film" to LocalStorage with a chosen update time, then loads
 * it: the copy appears within a frame, and the answer replaces it only if the campaign has
 * changed. The saved campaign is read from the same file the backend serves, so the update time is
 * the one thing that differs between the two.
 */
#include "ContentFixture.h"

#include "client/converters/ModelJson.h"
#include "client/models/ContentTypes.h"
#include "platform/Files.h"
#include "services/storage/LocalStorage.h"

namespace Korvel::testing {
namespace {

using namespace KorvelLibrary::Models;

class ContentOffline : public ContentTest {
public:
    /// The campaign the backend serves, as the app reads it.
    Ref<Campaign> ServedCampaign() {
        auto text = korvel::Files::ReadText(ContentCampaigns() / "campaigns" / "tour.json");
        EXPECT_TRUE(text) << text.Error();
        auto campaign = KorvelLibrary::Converters::ReadCampaign(*text, "tour.json");
        EXPECT_TRUE(campaign) << campaign.Error();
        return *campaign;
    }
    // Returns the first trigger with this identifier, or null when the campaign has none.
    Ref<Trigger> TriggerOf(const Ref<Campaign>& campaign, const std::string& identifier) {
        for (const auto& trigger : Present(campaign->Triggers)) {
            if (trigger->Identifier == identifier) {
                return trigger;
            }
        }
        return nullptr;
    }
    /// Saves the trigger "film" offline, its campaign updated at `updated`.
    void SaveOffline(const std::string& updated) {
        // Read anew on each call, so a changed update time never carries over into the next save.
        Ref<Campaign> campaign = ServedCampaign();
        campaign->UpdatedDate = korvel::DateTime::ParseIso8601(updated).value();
        LocalStorage::SaveTriggerDataToFile(campaign, TriggerOf(campaign, "film"));
    }
};

TEST_F(ContentOffline, AnOfflineCopyShowsAtOnceAndStaysWhenTheBackendIsDown) {
    SaveOffline("2026-12-01T10:00:00Z");
    backend.AddFault({korvel::sample::FaultKind::Fail, 503, "/api/v3/triggers/"});
    controller->LoadTrigger("film", "Addressable", true, true);
    // A single frame without waiting for the backend, so whatever is shown now can come only from
    // the saved copy.
    Step();
    ASSERT_NE(Shown("film-video"), nullptr) << "created at the end of the frame, before any answer";
    ASSERT_TRUE(StepUntilAnswered(1));
    FinishViews();
    EXPECT_NE(Shown("film-video"), nullptr);
    // The same kind of failure pops up an error when nothing is saved; with a copy on screen it
    // stays silent.
    EXPECT_FALSE(PoppedError());
    EXPECT_EQ(ContentParents(), 1u);
}

TEST_F(ContentOffline, TheBackendsAnswerRebuildsOnlyAChangedCampaign) {
    struct Case {
        const char* savedUpdate;
        bool rebuilt;
    };
    for (const Case c : {Case{"2026-12-01T10:00:00Z", false}, Case{"2026-11-02T10:00:00Z", true}}) {
        // The previous round's content and answer count have to go first, or StepUntilAnswered(1)
        // would be met by the old answer.
        controller->ClearScene();
        backend.ClearReceived();
        Step();
        SaveOffline(c.savedUpdate);
        controller->LoadTrigger("film", "Addressable", true, true);
        Step();
        FinishViews();
        // Held through a handle because a rebuild destroys this object. With a raw pointer, a new
        // object placed at the same address would look like the old one.
        const korvel::Handle<korvel::GameObject> offline = Shown("film-video");
        ASSERT_TRUE(offline) << c.savedUpdate;
        ASSERT_TRUE(StepUntilAnswered(1));
        FinishViews();
        // Has to come before the comparison: a missing object also differs from the offline one
        // and could pass for a rebuild.
        ASSERT_NE(Shown("film-video"), nullptr) << c.savedUpdate;
        EXPECT_EQ(Shown("film-video") != offline.Get(), c.rebuilt) << c.savedUpdate;
    }
}

TEST_F(ContentOffline, AReCheckOfShownContentSkipsTheOlderOfflineCopy) {
    // The copy is older than the served campaign, so the first answer rebuilds it and the content
    // shown from then on is newer than the file.
    SaveOffline("2026-11-02T10:00:00Z");
    controller->LoadTrigger("film", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    FinishViews();
    const korvel::Handle<korvel::GameObject> current = Shown("film-video");
    ASSERT_TRUE(current);

    // A new trigger object with the same identifier, so the content on screen has to be recognised
    // by identifier and not by pointer.
    auto again = ContentController::CreateTrigger("Addressable");
    again->Identifier = "film";
    controller->LoadTrigger(again);
    // One frame is all a saved copy needs to appear, so this gives the older one its chance before
    // the answer arrives.
    Step();
    ASSERT_TRUE(StepUntilAnswered(2));
    FinishViews();
    EXPECT_EQ(Shown("film-video"), current.Get()) << "neither the old copy nor the unchanged answer rebuilds";
}

TEST_F(ContentOffline, ASavedVideoIsGivenToItsViewWithoutItsQualitySuffix) {
    SaveOffline("2026-12-01T10:00:00Z");
    const Ref<Trigger> saved = LocalStorage::LoadTriggerData("film");
    ASSERT_TRUE(saved);
    const Ref<Content> video = (*saved->Contents)[0];
    // The bytes are never played; the test needs a saved file to exist and looks only at the
    // address handed to the view.
    LocalStorage::SaveContent(saved, video, "not really a video");
    const std::string path = LocalStorage::GetSavedAssetPath(saved, video);

    controller->LoadTrigger("film", "Addressable", true, true);
    Step();
    ASSERT_NE(Shown("film-video"), nullptr);
    const auto* shown = dynamic_cast<const ContentTypes::SimpleVideo*>(
        Shown("film-video")->GetComponent<IView>()->Content.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->VideoUrl, "file://" + path.substr(0, path.size() - std::string("__640.mp4").size()));

    // A full-screen video gets the menu's seek bar.
    bool slider = false;
    for (const auto& behaviour : Present(shown->Behaviors)) {
        slider = slider || behaviour->Name == "TimeSlider";
    }
    EXPECT_TRUE(slider);
}

} // namespace
} // namespace Korvel::testing
