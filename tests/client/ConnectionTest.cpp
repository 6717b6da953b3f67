/*
 * Checks what becomes of an answer depending on the minimum version it states, its status, its
 * body and the login behind it. Tests set faults or versions on the sample backend, make a request
 * and read the outcome from the fixture's records. A failed campaign request ends as an unexpected
 * result, a failed list request as a null list, and a participation answer as plain text whatever
 * its status. The login test builds two more clients beside the fixture's own.
 */
#include "ClientFixture.h"

#include "base/Log.h"
#include "client/Connection.h"

#include <gtest/gtest.h>

namespace KorvelLibrary {
namespace {

using korvel::sample::Fault;
using korvel::sample::FaultKind;
using korvel::testing::ClientTest;

class ConnectionTest : public ClientTest {};

TEST_F(ConnectionTest, TheMinimumVersionDecidesWhetherAnAnswerIsDispatched) {
    // The client runs as 5.0.0, so 5.0.1 forces an update while an equal or lower minimum lets the
    // answer through. A single number does not force one either, even when it is larger, as with
    // 6.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"5.0.0", false}, {"5.0.1", true}, {"4.10.0", false}, {"", false}, {"6", false}};
    for (const auto& [minimum, forced] : cases) {
        SCOPED_TRACE(minimum);
        // Records left from the previous case would satisfy the wait for one event at once.
        campaigns.clear();
        forceUpdates = 0;
        backend.SetMinimumVersion(minimum);
        ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("poster")));
        ASSERT_TRUE(StepUntilEvents(1));
        EXPECT_EQ(forceUpdates, forced ? 1 : 0);
        // An answer that forces an update is dropped: its campaign must not arrive as well.
        ASSERT_EQ(campaigns.size(), forced ? 0u : 1u);
        if (!forced) {
            EXPECT_EQ(campaigns[0]->Id, "c-poster");
        }
    }
}

TEST_F(ConnectionTest, EachFailureOfACampaignRequestIsAnUnexpectedResult) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;
    };
    const std::vector<Case> cases = {
        {"not found", [] {}, 404},
        {"server error",
         [&] {
             // The last value limits the fault to one request, so it does not reach into the next
             // case.
             backend.AddFault({FaultKind::Fail, 500, "/api/v3/triggers/", 1});
         },
         500},
        {"an HTML page",
         [&] {
             backend.AddFault({FaultKind::Garbage, 0, "/api/v3/triggers/", 1});
         },
         200},
        {"an unreadable minimum version", [&] { backend.SetMinimumVersion("five"); }, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unexpected.clear();
        // Resets what an earlier case may have set. It has to come before arrange, which may set a
        // version of its own.
        backend.SetMinimumVersion("5.0.0");
        c.arrange();
        // The first case arranges nothing and simply asks for a trigger the backend does not have.
        // The others ask for one that exists, so their failure comes from what was arranged.
        const std::string identifier = c.code == 404 ? "nowhere" : "poster";
        ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger(identifier)));
        ASSERT_TRUE(StepUntilEvents(1));
        ASSERT_EQ(unexpected.size(), 1u);
        // The status is the one the backend sent, so a body or version that cannot be read still
        // shows 200.
        EXPECT_EQ(unexpected[0].HttpCode(), c.code);
        EXPECT_TRUE(campaigns.empty());
    }
    // The backend tells a missing trigger by its text.
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("nowhere")));
    backend.SetMinimumVersion("5.0.0");
    unexpected.clear();
    ASSERT_TRUE(StepUntilEvents(1));
    EXPECT_NE(unexpected[0].Content().find("Not found."), std::string::npos);
}

TEST_F(ConnectionTest, AFailedListRequestIsReportedSoThatItsCallerStopsWaiting) {
    // Hits the first of the two equal requests below; the second gets a real answer.
    backend.AddFault({FaultKind::Fail, 404, "/api/v3/campaigns/presentations/", 1});
    ASSERT_TRUE(client->Campaign().GetPresentationCampaigns(Models::CampaignVisibility::Promoted));
    ASSERT_TRUE(client->Campaign().GetPresentationCampaigns(Models::CampaignVisibility::Promoted));
    ASSERT_TRUE(StepUntilEvents(2));
    ASSERT_EQ(lists.size(), 2u);
    // Null marks the failure, which keeps it apart from a list that is merely empty. The entry
    // also holds the place of its request, so the answers stay in order.
    EXPECT_EQ(lists[0], nullptr);
    ASSERT_TRUE(lists[1]);
    ASSERT_EQ(lists[1]->size(), 1u);
    EXPECT_EQ((*lists[1])[0]->Name, "Poster Tour");
    // The null list is the whole report; a second event for the same request would upset callers
    // that count answers.
    EXPECT_TRUE(unexpected.empty());
}

TEST_F(ConnectionTest, ATextAnswerArrivesWhateverItsStatus) {
    backend.AddFault({FaultKind::Fail, 500, "/api/v3/campaigns/", 1});
    auto campaign = std::make_shared<Models::Campaign>();
    campaign->Id = "c-poster";
    auto competition = std::make_shared<Models::Competition>();
    competition->Id = "k9";
    competition->Type = "daily";
    ASSERT_TRUE(client->Campaign().ParticipateCompetition(campaign, competition));
    ASSERT_TRUE(client->Campaign().ParticipateCompetition(campaign, competition));
    ASSERT_TRUE(StepUntilEvents(2));
    ASSERT_EQ(participations.size(), 2u);
    // The text of the error page comes through the same event as a real answer, so a receiver has
    // to look at the content to tell them apart.
    EXPECT_NE(participations[0].find("told to fail"), std::string::npos);
    EXPECT_NE(participations[1].find("\"Won\""), std::string::npos);
}

TEST_F(ConnectionTest, AnAnonymousConnectionSendsItsScopeAndNothingMore) {
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("poster")));
    ASSERT_TRUE(StepUntilEvents(1));
    const auto received = backend.Received();
    ASSERT_EQ(received.size(), 1u);
    const korvel::HttpHeaders& headers = received[0].headers;
    EXPECT_EQ(headers.find("Content-Type")->second, "application/json; charset=utf-8");
    EXPECT_EQ(headers.find("X-Korvel-Scope")->second, backend.Credentials().scope);
    EXPECT_EQ(headers.count("Authorization"), 0u);
    // Without a user there is no token to wait for, so the connection is ready without a login.
    EXPECT_TRUE(client->Connection().ConnectionReady());
    // A header the connection adds itself may not come from the caller.
    EXPECT_NE(client->Campaign()
                  .GetByTrigger(MakeTrigger("poster"), {}, {{"x-korvel-scope", "other"}})
                  .Error()
                  .find("already been added"),
              std::string::npos);
}

TEST_F(ConnectionTest, AddressesMustBeAbsolute) {
    const auto relative =
        Connection::Create("api/v3/", Authentication::ClientAuthentication("s"), "5.0.0", "", "");
    // The address is checked on creation, before a request is made.
    ASSERT_FALSE(relative);
    EXPECT_EQ(relative.Error(),
              "The provided address ('api/v3/') is not an absolute URI (Parameter 'baseUri')");
}

TEST_F(ConnectionTest, AUserLoginIsReadyOnceItsTokenHasCome) {
    const Config& config = Config::Current();
    const auto login = [&](const std::string& password) {
        return KorvelClient::Create(Authentication::ClientAuthentication::ForUser(
                                        config.Scope, backend.Credentials().userName, password),
                                    config.BaseURL, "5.0.0", config.OAuthClientIdProd,
                                    config.OAuthClientSecretProd);
    };
    // Even a wrong password gives a client, because the backend's verdict on the login comes only
    // on later frames.
    auto refused = login("wrong");
    ASSERT_TRUE(refused) << refused.Error();
    auto user = login(backend.Credentials().userPassword);
    ASSERT_TRUE(user) << user.Error();
    int ready = 0;
    (*refused)->Connection().AuthenticationReady.Subscribe([&] { ++ready; });
    (*user)->Connection().AuthenticationReady.Subscribe([&] { ++ready; });
    // No frame has run since the client was created, so its token cannot have been taken in yet.
    // The two kinds of request refuse with different messages.
    EXPECT_EQ((*user)->Campaign().GetByTrigger(MakeTrigger("poster")).Error(),
              "Connection not ready - please authenticate.");
    EXPECT_EQ((*user)->Campaign().GetPresentationCampaigns(Models::CampaignVisibility::Featured).Error(),
              "This is an authenticated endpoint.");

    // The event fires for the refused login too: it says that the attempt is over, and
    // ConnectionReady says whether it succeeded.
    ASSERT_TRUE(StepUntil([&] { return ready == 2; }));
    EXPECT_FALSE((*refused)->Connection().ConnectionReady());
    ASSERT_TRUE((*user)->Connection().ConnectionReady());
    EXPECT_EQ((*user)->Connection().Authentication()->User->Email, backend.Credentials().userName);
    // Listening starts after the login, so the single event awaited below is the list.
    Listen(**user);
    ASSERT_TRUE((*user)->Campaign().GetPresentationCampaigns(Models::CampaignVisibility::Featured));
    ASSERT_TRUE(StepUntilEvents(1));
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_TRUE(lists[0]);
    const auto received = backend.Received();
    // The last request received is the one for the list, the only one made since the login.
    EXPECT_EQ(received.back().headers.find("Authorization")->second,
              "Bearer " + *(*user)->Connection().Authentication()->AccessToken);
    EXPECT_EQ(received[0].form.size(), 3u);
}

/// A backend whose answers do not fit the model.
class UnreadableAnswerTest : public ClientTest {
public:
    // The folder is handed down to the base class, which starts the backend on it before the
    // client is built.
    UnreadableAnswerTest() : ClientTest(std::filesystem::path(KORVEL_TEST_DATA) / "client" / "backend") {}
};

TEST_F(UnreadableAnswerTest, AnAnswerThatCannotBeMappedIsUnexpectedAndTheQueueGoesOn) {
    korvel::Log::SetEcho(false);
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("broken")));
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("also-broken")));
    ASSERT_TRUE(client->Campaign().GetPresentationCampaigns(Models::CampaignVisibility::Promoted));
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("fine")));
    // Waits for the good campaign and not for a number of events. It was queued last, so its
    // arrival shows that the three bad answers did not hold up the queue.
    ASSERT_TRUE(StepUntil([&] { return campaigns.size() == 1; }));
    korvel::Log::SetEcho(true);
    // Two campaign answers and one list answer that do not read, then the good one.
    EXPECT_EQ(unexpected.size(), 3u);
    ASSERT_EQ(lists.size(), 1u);
    // A list that cannot be mapped raises two events, an unexpected result and a null list,
    // whereas a list request that fails by its status raises only the null list.
    EXPECT_EQ(lists[0], nullptr);
    EXPECT_EQ(campaigns[0]->Id, "c-fine");
}

} // namespace
} // namespace KorvelLibrary
