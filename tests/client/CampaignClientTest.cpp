/*
 * Runs the campaign client against a sample backend and checks the addresses it asks for, the
 * arguments it refuses and the event that carries each answer. A request call reports at once
 * whether it was accepted, while its answer comes on a later frame. The tests therefore make their
 * calls, step until enough requests or events have been counted, and then read what the fixture
 * recorded. Failures count as events too, so a wait also ends when a request goes wrong.
 */
#include "ClientFixture.h"

#include "client/clients/CampaignClient.h"
#include "client/http/BaseConnection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace KorvelLibrary::Clients {
namespace {

using korvel::sample::FaultKind;
using korvel::testing::ClientTest;

class CampaignClientTest : public ClientTest {
public:
    // Only the identifier is filled in, as the address of a participation request needs nothing
    // else from the campaign.
    Models::Ref<Models::Campaign> CampaignWithId(const std::string& id) {
        auto campaign = std::make_shared<Models::Campaign>();
        campaign->Id = id;
        return campaign;
    }
    Models::Ref<Models::Competition> CompetitionOf(const std::string& id, const Models::String& type) {
        auto competition = std::make_shared<Models::Competition>();
        competition->Id = id;
        competition->Type = type;
        return competition;
    }
};

TEST_F(CampaignClientTest, RequestsGoToTheirAddresses) {
    auto frustum = std::make_shared<Models::TriggerTypes::CloudFrustum>();
    frustum->Identifier = "can";
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("abc")));
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("abc"), {{"a", "1"}, {"b", "2"}}));
    ASSERT_TRUE(client->Campaign().GetByTrigger(frustum, {}));
    ASSERT_TRUE(client->Campaign().GetPresentationCampaigns(Models::CampaignVisibility::Promoted));
    ASSERT_TRUE(client->Campaign().GetPresentationCampaigns(Models::CampaignVisibility::Featured));
    ASSERT_TRUE(client->Campaign().GetPresentationCampaignById("c-playground"));
    ASSERT_TRUE(
        client->Campaign().ParticipateCompetition(CampaignWithId("c1"), CompetitionOf("k9", "daily")));
    ASSERT_TRUE(
        client->Campaign().ParticipateCompetition(CampaignWithId("c1"), CompetitionOf("k9", std::nullopt)));
    // Every request returns at once; answers come on later frames.
    EXPECT_EQ(EventCount(), 0u);
    // Counts arrivals at the backend and not answers, because only the addresses matter here. The
    // number has to match the calls above.
    ASSERT_TRUE(StepUntilReceived(8));

    std::vector<std::string> targets;
    for (const auto& request : backend.Received()) {
        targets.push_back(request.target);
    }
    // Compared in order, so the requests must also arrive in the order they were made. A
    // competition without a type keeps its place in the path as an empty segment, hence the double
    // slash in the last address.
    EXPECT_EQ(targets, (std::vector<std::string>{
                           "/api/v3/triggers/cloudimage/abc/",
                           "/api/v3/triggers/cloudimage/abc/?a=1&b=2",
                           "/api/v3/triggers/cloudfrustum/can/",
                           "/api/v3/campaigns/presentations/promoted/",
                           "/api/v3/campaigns/presentations/featured/",
                           "/api/v3/campaigns/c-playground/presentation/",
                           "/api/v3/campaigns/c1/competitions/k9/daily/participate/",
                           "/api/v3/campaigns/c1/competitions/k9//participate/",
                       }));
}

TEST_F(CampaignClientTest, IdentifiersFillExactlyOneSegment) {
    // Left unescaped, the slashes would split the identifier into several segments, the question
    // mark would start the query and the hash a fragment. In the query value, & and = are escaped
    // for the same reason: they would otherwise read as a second parameter.
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("a b/../c?d#e"), {{"q", "x&y=z"}}));
    ASSERT_TRUE(StepUntilReceived(1));
    EXPECT_EQ(backend.Received()[0].target,
              "/api/v3/triggers/cloudimage/a%20b%2F..%2Fc%3Fd%23e/?q=x%26y%3Dz");

    // Refused requests are never queued beside the one in flight.
    const std::size_t queued = Http::BaseConnection::QueueLength();
    // Escaping cannot help with these two: dots are left as they are, and a path segment made of
    // one or two dots is resolved away as a step within the path. They are refused instead, while
    // dots inside a longer identifier, as above, may stay.
    for (const char* bad : {"..", "."}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(client->Campaign().GetByTrigger(MakeTrigger(bad)).Error(),
                  "Must not be \".\" or \"..\" (Parameter 'Identifier')");
        EXPECT_EQ(client->Campaign().GetPresentationCampaignById(std::string(bad)).Error(),
                  "Must not be \".\" or \"..\" (Parameter 'campaignId')");
    }
    EXPECT_EQ(client->Campaign().GetByTrigger(MakeTrigger("")).Error(),
              "Must not be an empty string (Parameter 'Identifier')");
    EXPECT_EQ(client->Campaign().GetByTrigger(nullptr).Error(),
              "Value cannot be null. (Parameter 'trigger')");
    // A lone space is refused with the same message as empty text.
    EXPECT_EQ(client->Campaign().GetPresentationCampaignById(" ").Error(),
              "Must not be an empty string (Parameter 'campaignId')");
    EXPECT_EQ(client->Campaign().ParticipateCompetition(CampaignWithId("c1"), nullptr).Error(),
              "Value cannot be null. (Parameter 'competition')");
    EXPECT_EQ(Http::BaseConnection::QueueLength(), queued);
}

TEST_F(CampaignClientTest, EachAnswerReachesTheEventMeantForIt) {
    // Queued together, in both orders: routing follows the request, not the order of handlers.
    ASSERT_TRUE(client->Campaign().GetPresentationCampaignById("c-playground"));
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("poster")));
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("playground", true)));
    ASSERT_TRUE(client->Campaign().GetPresentationCampaignById("c-poster"));
    ASSERT_TRUE(client->Campaign().GetPresentationCampaigns(Models::CampaignVisibility::Featured));
    ASSERT_TRUE(StepUntilEvents(5));
    // The five events are two presentations, two campaigns and one list. Each vector keeps the
    // order of its own requests: the playground presentation was asked for before the poster one,
    // but the poster trigger before the playground one.
    ASSERT_EQ(presentations.size(), 2u);
    EXPECT_EQ(presentations[0]->Name, "Playground Day");
    EXPECT_EQ(presentations[1]->Name, "Poster Tour");
    ASSERT_EQ(campaigns.size(), 2u);
    EXPECT_EQ(campaigns[0]->Id, "c-poster");
    EXPECT_EQ(campaigns[1]->Id, "c-playground");
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_TRUE(lists[0] && lists[0]->size() == 4) << "the featured campaigns";
    EXPECT_EQ((*lists[0])[2]->Name, "Playground Day");
    // A presentation object whose trigger is of a kind this version does not know stays a gap.
    const auto& objects = *presentations[0]->PresentationObjects;
    // The entry that cannot be read still takes its place, so the positions of the others do not
    // shift.
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_TRUE(objects[0]->Trigger);
    EXPECT_EQ(objects[4]->Trigger, nullptr);
}

TEST_F(CampaignClientTest, AFailedPresentationRequestLeavesNothingArmed) {
    ASSERT_TRUE(client->Campaign().GetPresentationCampaignById("gone"));
    ASSERT_TRUE(StepUntilEvents(1));
    ASSERT_EQ(unexpected.size(), 1u);
    EXPECT_EQ(unexpected[0].HttpCode(), 404);
    // The next trigger's campaign is not taken for a presentation.
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("playground", true)));
    // The count runs on from the 404 above, so two means that failure and one more event.
    ASSERT_TRUE(StepUntilEvents(2));
    ASSERT_EQ(campaigns.size(), 1u);
    EXPECT_EQ(campaigns[0]->Id, "c-playground");
    EXPECT_TRUE(presentations.empty());
}

TEST_F(CampaignClientTest, ParticipationAnswersArriveAsTheirBody) {
    ASSERT_TRUE(
        client->Campaign().ParticipateCompetition(CampaignWithId("c-poster"), CompetitionOf("k9", "daily")));
    ASSERT_TRUE(StepUntilEvents(1));
    ASSERT_EQ(participations.size(), 1u);
    // The event carries raw text, which the test parses itself. Whether the draw was won is left
    // open; only the kind of value is checked.
    const korvel::Json answer = korvel::Json::parse(participations[0]);
    EXPECT_TRUE(answer["Won"].is_boolean());
    EXPECT_TRUE(answer.contains("Description"));
}

TEST_F(CampaignClientTest, TheTargetVersionMustBeAVersion) {
    const Config& config = Config::Current();
    const auto make = [&](const std::string& version) {
        return KorvelClient::Create(Authentication::ClientAuthentication(config.Scope), config.BaseURL,
                                    version, "", "");
    };
    // Two parts are enough for a version, whereas a leading letter makes it invalid.
    EXPECT_TRUE(make("5.0"));
    EXPECT_EQ(make("v5.0.0").Error(), "Must be a valid X.Y.Z version string (Parameter 'targetApiVersion')");
    EXPECT_EQ(
        KorvelClient::Create(Authentication::ClientAuthentication(config.Scope), "", "5.0.0", "", "").Error(),
        "Value cannot be null. (Parameter 'apiUrl')");
}

TEST_F(CampaignClientTest, ClientsSharingTheQueueHearOnlyTheirOwnAnswers) {
    auto other = MakeClient();
    ASSERT_TRUE(other);
    int othersCampaigns = 0;
    other->Campaign().CampaignDataUpdated.Subscribe(
        [&](const Models::Ref<Models::Campaign>&) { ++othersCampaigns; });
    ASSERT_TRUE(other->Campaign().GetByTrigger(MakeTrigger("poster")));
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("playground", true)));
    // StepUntilEvents would not do here, as it counts only what the fixture listens to; the other
    // client has its own counter.
    ASSERT_TRUE(StepUntil([&] { return othersCampaigns == 1 && !campaigns.empty(); }));
    // Two more frames give an answer delivered to the wrong client time to show up before the
    // counts are checked.
    Step(2);
    EXPECT_EQ(othersCampaigns, 1);
    ASSERT_EQ(campaigns.size(), 1u);
    EXPECT_EQ(campaigns[0]->Id, "c-playground");
}

} // namespace
} // namespace KorvelLibrary::Clients
