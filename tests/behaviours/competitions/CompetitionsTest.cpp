/*
 * Plays daily competitions against an in-process sample backend and checks which restricted items
 * a content load shows, how many participation requests it costs, and what a win leaves in
 * storage, log and button. The fixture writes the campaign, starts the backend, installs its
 * config and hands a client to CompetitionHandler, in that order, because each step uses the one
 * before. A test then alternates Load, which creates items and pumps HTTP and frames until their
 * rules have answered, with Unload, which clears them so that the next Load counts as a new try.
 */
#include "behaviours/restrictions/RestrictionsFixture.h"

#include "behaviours/competitions/CompetitionHandler.h"
#include "behaviours/competitions/CompetitionRestriction.h"
#include "behaviours/competitions/OnCompetitionWin.h"
#include "client/Config.h"
#include "client/KorvelClient.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "sample-backend/SampleBackend.h"
#include "services/storage/LocalStorage.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace Korvel::testing {
namespace {

using Restrictions::Competition;
namespace Models = KorvelLibrary::Models;

/// The sample backend's answer when a prize with this chance is drawn for every try.
std::string CampaignJson() {
    // Chances of 0 and 1 take the luck out of the draw, so the tests can name the outcome. In
    // "always" the first prize cannot be drawn and the second must be, and its place in the list
    // makes it tier 2. The lone prize of "never" has chance 0, so each accepted try is a loss.
    return R"({"Id": "c-draw", "Name": "Draws", "Competitions": [
        {"Id": "always", "type": "daily", "Name": "Always", "ResponseWin": {"Description": "A win"},
         "Prizes": [{"type": "giveaway", "Id": "p1", "Nane": "Mug", "Chance": 0},
                    {"type": "giveaway", "Id": "p2", "Nane": "Cap", "Chance": 1}]},
        {"Id": "never", "type": "daily", "Name": "Never", "ResponseLoss": {"Description": "No"},
         "Prizes": [{"type": "giveaway", "Id": "p3", "Nane": "Mug", "Chance": 0}]}],
        "Triggers": []})";
}

/// The backend's folder and the backend, made before the engine and gone after it, so that the
/// engine's connections close before the server stops.
struct DrawsBackend {
    DrawsBackend() : folder(MakeFolder()), backend(folder) {}
    ~DrawsBackend() {
        // The server stops before its folder is deleted, so it is no longer running when its files
        // go. The error code overload keeps a failed removal from throwing out of a destructor.
        backend.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static std::filesystem::path MakeFolder() {
        // mkdtemp replaces the six X characters inside this very string, so the path is read back
        // from `pattern` only after the call. Each run gets a folder of its own, so tests running
        // side by side do not share tries or campaigns.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-draws-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a scratch folder";
        }
        const std::filesystem::path made = pattern;
        std::filesystem::create_directories(made / "campaigns");
        EXPECT_TRUE(korvel::Files::Replace(made / "campaigns" / "draws.json", CampaignJson()));
        return made;
    }

    // Declared before `backend`, because members are built in this order and the backend's
    // constructor takes the finished folder with the campaign file already in it.
    std::filesystem::path folder;
    korvel::sample::SampleBackend backend;
};

/// A backend serving one campaign of two competitions, one always won (in prize tier 2), one
/// never; content items with Competition restrictions under the content parent.
class CompetitionsTest : public DrawsBackend, public RestrictionsTest {
public:
    // ASSERT macros return from the function they stand in and do not compile in a constructor, so
    // failures here are recorded with EXPECT.
    CompetitionsTest() {
        // Preferences and data go below the scratch folder, so recorded tries start empty for each
        // test and disappear with the folder.
        korvel::Application::State().persistentDataPath = folder / "data";
        std::filesystem::create_directories(folder / "data");
        EXPECT_TRUE(korvel::Preferences::Open(folder / "data" / "Preferences.json"));
        const korvel::Status started = backend.Start();
        EXPECT_TRUE(started) << started.Error();
        auto config = Config::Parse(backend.ConfigJson(), "the backend's config");
        EXPECT_TRUE(config) << config.Error();
        // Has to come before the client is made, since the scope, URL and credentials below are
        // read from Config::Current().
        Config::Install(*config);
        auto made = KorvelLibrary::KorvelClient::Create(
            KorvelLibrary::Authentication::ClientAuthentication(Config::Current().Scope),
            Config::Current().BaseURL, "5.0.0", Config::Current().OAuthClientIdProd,
            Config::Current().OAuthClientSecretProd);
        EXPECT_TRUE(made) << made.Error();
        client = std::move(*made);
        CompetitionHandler::InstallClient(client.get());
        auto campaign = std::make_shared<Models::Campaign>();
        campaign->Id = "c-draw";
        // These ids must match the ones in CampaignJson. No prizes are given here, because the
        // draw is made by the backend and not from this model.
        for (const char* id : {"always", "never"}) {
            auto competition = std::make_shared<Models::Competition>();
            competition->Id = id;
            competition->Type = "daily";
            campaign->Competitions->push_back(competition);
        }
        parent->Campaign = campaign;
    }
    /// One load: items restricted by (competition, type, tier), decided as the gate does; the
    /// names of the shown ones once every rule has answered.
    std::string Load(const std::vector<std::tuple<std::string, CompetitionResultType, int>>& items) {
        // Answers are keyed by object name, which is built from id, type and tier. Two equal
        // tuples would share one entry, the map would never reach the size of `items`, and the
        // loop would run into its deadline.
        std::map<std::string, bool> answers;
        std::vector<korvel::GameObject*> objects;
        for (const auto& [id, type, tier] : items) {
            korvel::GameObject* object = scene.CreateObject(
                id + "-" + std::to_string(static_cast<int>(type)) + "-" + std::to_string(tier),
                &parentObject->transform());
            auto* rule = object->AddComponent<Competition>();
            rule->ID = id;
            rule->Type = type;
            rule->WinTier = tier;
            rule->GotIsRestricted.Subscribe([&answers, object](AbstractRestriction*, bool restricted) {
                answers[object->Name()] = restricted;
            });
            objects.push_back(object);
        }
        // Started only after all items exist and are subscribed to, so that an answer given during
        // Init is not lost and no rule runs before its siblings are there.
        for (korvel::GameObject* object : objects) {
            object->GetComponent<Competition>()->Init();
        }
        // The limit is real time from the steady clock, not the fixture's clock that tests
        // advance. Each round gives HTTP a moment to finish and then runs a frame, so answers
        // arrive between frames as they would in the app.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (answers.size() < items.size() && std::chrono::steady_clock::now() < deadline) {
            korvel::Http::WaitAll(0.005);
            Step();
        }
        std::string shown;
        for (korvel::GameObject* object : objects) {
            // The count check comes first because operator[] would insert false for an object that
            // never answered, and false means shown. A rule that timed out is therefore left out
            // of the result.
            if (answers.count(object->Name()) && !answers[object->Name()]) {
                shown += (shown.empty() ? "" : " ") + object->Name();
            }
        }
        return shown;
    }

    /// Removes the trigger's content parent state: its items and handlers.
    void Unload() {
        // Walks a copy of the child list, because destroying a child changes the list being
        // walked. The fixture's own content object is kept for the next load.
        for (korvel::Transform* child :
             std::vector<korvel::Transform*>(parentObject->transform().Children())) {
            if (&child->gameObject() != content) {
                scene.DestroyImmediate(&child->gameObject());
            }
        }
        for (CompetitionHandler* handler : parentObject->GetComponents<CompetitionHandler>()) {
            scene.DestroyImmediate(handler);
        }
        Step();
    }

    // Counts over the whole life of the backend, so the expected numbers in the tests are running
    // totals and not requests per load.
    std::size_t Participations() const {
        std::size_t count = 0;
        for (const auto& request : backend.Received()) {
            count += request.path.find("participate") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<KorvelLibrary::KorvelClient> client;
};

TEST_F(CompetitionsTest, ExactlyTheItemOfTheOutcomeShowsAndAFourthTryADayIsRefused) {
    using T = CompetitionResultType;
    // One item for each outcome, so exactly one can show. Names carry the enum's number:
    // "never-1-0" is the Loss item and "never-2-0" the TooManyTries item.
    const std::vector<std::tuple<std::string, T, int>> never{
        {"never", T::Win, 0}, {"never", T::Loss, 0}, {"never", T::TooManyTries, 0}};
    EXPECT_EQ(Load(never), "never-1-0");
    Unload();
    EXPECT_EQ(Load(never), "never-1-0");
    Unload();
    EXPECT_EQ(Load(never), "never-1-0");
    Unload();
    // Three loads of three items made three requests: the items of one competition share a single
    // try per load.
    EXPECT_EQ(Participations(), 3u);
    EXPECT_EQ(Load(never), "never-2-0");
    Unload();
    // Still 3 after the fourth load, so the refusal was decided without asking the backend to
    // draw.
    EXPECT_EQ(Participations(), 3u);

    // A full day later the tries are open again, and the loss costs a fourth request.
    clock->Advance(24 * 3600);
    EXPECT_EQ(Load(never), "never-1-0");
    EXPECT_EQ(Participations(), 4u);
}

TEST_F(CompetitionsTest, TwoCompetitionsOfOneTriggerEachGetTheirOwnAnswerAndAWinOfATierShowsItsItems) {
    using T = CompetitionResultType;
    EXPECT_EQ(Load({{"always", T::Win, 1},
                    {"always", T::Win, 2},
                    {"always", T::Loss, 0},
                    {"never", T::Win, 0},
                    {"never", T::Loss, 0}}),
              "always-0-2 never-1-0");
    // Five items but two competitions, hence two requests. The tier 1 item stays hidden although
    // the competition was won, because the prize drawn was the second.
    EXPECT_EQ(Participations(), 2u);
    const std::string code = scene.Find("always-0-2")->GetComponent<Competition>()->Result->Response->Code;
    // Stops the test on an empty code, with which the log check below would prove nothing.
    ASSERT_FALSE(code.empty());
    EXPECT_FALSE(Logged(code)); // the won code is not logged
    EXPECT_TRUE(Logged("\"Code\":\"***\""));

    // The win is stored for the missions page when it has a name and a description.
    const auto stored = LocalStorage::LoadCompetitions();
    // Both competitions were played but only the won one is stored. The assertion also guards the
    // indexing below.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Name, "Cap");
    EXPECT_EQ(stored[0].UniquePriceId.size(), 36u);
}

TEST_F(CompetitionsTest, AnUnknownCompetitionHidesItsItemAndAWinShowsItsCodeOnTheButton) {
    using T = CompetitionResultType;
    EXPECT_EQ(Load({{"elsewhere", T::Win, 0}}), "");
    EXPECT_TRUE(Logged("No competition found for this ID"));
    Unload();

    korvel::Preferences::SetString("competition-date:always", "not a date"); // counts as none
    // Seven tries would be too many for one day, but without a readable date they belong to no
    // day, so the next load may still play.
    korvel::Preferences::SetInt("competition-tries:always", 7);
    EXPECT_EQ(Load({{"always", T::Win, 2}}), "always-0-2");
    korvel::GameObject* item = scene.Find("always-0-2");
    ASSERT_NE(item, nullptr);
    korvel::GameObject* button = scene.CreateObject("Claim", &item->transform());
    button->AddComponent<korvel::Button>();
    // Created before "Text", so a search that took the first label whatever its state would write
    // the code here and fail the test.
    korvel::GameObject* switchedOff = scene.CreateObject("Hint", &button->transform());
    switchedOff->AddComponent<korvel::Label>();
    switchedOff->SetActive(false);
    auto* label = scene.CreateObject("Text", &button->transform())->AddComponent<korvel::Label>();
    auto* win = item->AddComponent<Behaviours::OnCompetitionWin>();
    win->UIButton = "Claim";
    win->LinkURL = "https://example.com/claim?code=";
    // Started as the content controller starts it, while the loaded content is still hidden.
    item->SetActive(false);
    win->Init();
    item->SetActive(true);
    const std::string code = item->GetComponent<Competition>()->Result->Response->Code;
    EXPECT_EQ(code.size(), 8u);
    EXPECT_EQ(label->GetText(), code);
    auto& opened = korvel::Application::State().openedUrls;
    opened.clear();
    button->GetComponent<korvel::Button>()->OnClick.Raise();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/claim?code=" + code});
    // Changed after Init on purpose: the action is read at each click, so this second click opens
    // nothing and the count stays at 1.
    win->Action = CompetitionWinAction::DisplayCode;
    button->GetComponent<korvel::Button>()->OnClick.Raise();
    EXPECT_EQ(opened.size(), 1u);
}

} // namespace
} // namespace Korvel::testing
