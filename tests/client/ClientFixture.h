/*
 * Gives tests a client that writes down what it raises. The base class starts the backend first,
 * then the constructor builds the client and Listen subscribes a recorder to each event, which
 * fills a vector or raises a counter. EventCount adds the records up and StepUntilEvents runs
 * frames until the sum is reached, whichever kinds of event make it up. Records pile up during a
 * test until the test clears them.
 */
#pragma once

#include "BackendFixture.h"

#include "client/models/Trigger.h"

#include <memory>
#include <string>
#include <vector>

namespace korvel::testing {

/// The app's client on a sample backend, with every event it raises written down.
class ClientTest : public BackendTest {
public:
    explicit ClientTest(std::filesystem::path folder = SampleCampaigns()) : BackendTest(std::move(folder)) {
        client = MakeClient();
        // MakeClient has already marked the test as failed when it returns null; this only avoids
        // using the null.
        if (client) {
            Listen(*client);
        }
    }

    // Can be called for further clients, whose events then land in the same vectors with nothing
    // to tell them apart. The handlers hold a pointer to this fixture, so a client must not raise
    // events once it is gone.
    void Listen(KorvelLibrary::KorvelClient& listened) {
        using namespace KorvelLibrary;
        listened.Campaign().CampaignDataUpdated.Subscribe(
            [this](const Models::Ref<Models::Campaign>& campaign) { campaigns.push_back(campaign); });
        listened.Campaign().PresentationInfoUpdated.Subscribe(
            [this](const Models::Ref<Models::PresentationInfo>& presentation) {
                presentations.push_back(presentation);
            });
        listened.Campaign().PresentationInfoListUpdated.Subscribe(
            [this](const Models::List<Models::PresentationInfo>& list) { lists.push_back(list); });
        listened.Campaign().ParticipationReady.Subscribe(
            [this](const std::string& body) { participations.push_back(body); });
        listened.Connection().UnexpectedResult.Subscribe(
            [this](const KorvelLibrary::Http::ApiResponse& response, KorvelLibrary::Http::RequestTag) {
                unexpected.push_back(response);
            });
        listened.Connection().ForceUpdate.Subscribe([this] { ++forceUpdates; });
    }

    // Clearing a vector lowers this sum, so a later wait has to count from what is left.
    std::size_t EventCount() const {
        return campaigns.size() + presentations.size() + lists.size() + participations.size() +
               unexpected.size() + static_cast<std::size_t>(forceUpdates);
    }
    bool StepUntilEvents(std::size_t count, double seconds = 5) {
        return StepUntil([&] { return EventCount() >= count; }, seconds);
    }

    /// A cloud-image trigger (or an addressable one) with this identifier.
    static KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger>
    MakeTrigger(const std::string& identifier, bool addressable = false) {
        namespace Models = KorvelLibrary::Models;
        Models::Ref<Models::Trigger> trigger;
        if (addressable) {
            trigger = std::make_shared<Models::TriggerTypes::Addressable>();
        } else {
            trigger = std::make_shared<Models::TriggerTypes::CloudImage>();
        }
        trigger->Identifier = identifier;
        return trigger;
    }

    // Belongs to the derived class, so it is destroyed before the engine and the backend of the
    // base.
    std::unique_ptr<KorvelLibrary::KorvelClient> client;
    std::vector<KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign>> campaigns;
    std::vector<KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>> presentations;
    // An entry may be null: that is how a failed list request is recorded.
    std::vector<KorvelLibrary::Models::List<KorvelLibrary::Models::PresentationInfo>> lists;
    std::vector<std::string> participations;
    std::vector<KorvelLibrary::Http::ApiResponse> unexpected;
    int forceUpdates = 0;
};

} // namespace korvel::testing
