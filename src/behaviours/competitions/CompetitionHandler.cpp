/*
 * Runs one competition request per handler and turns the backend's answer into a result that is
 * stored and raised as an event. Participate checks and counts the daily tries in the preferences,
 * sends the request and puts the handler into a queue shared by all handlers. The client's answer
 * event takes the front handler from that queue and calls OnParticipationResult, which ends in
 * finish. Later Participate calls on the same handler send nothing and wait for the stored Result.
 */
#include "behaviours/competitions/CompetitionHandler.h"

#include "base/Clock.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "client/KorvelClient.h"
#include "client/clients/CampaignClient.h"
#include "core/TheKorvel.h"
#include "engine/scene/Scene.h"
#include "platform/Hash.h"
#include "platform/Preferences.h"
#include "services/storage/LocalStorage.h"

#include <nlohmann/json.hpp>

#include <deque>

namespace Korvel {

namespace Models = KorvelLibrary::Models;

namespace {

/// The participation answers carry no identity, but come in the order of their requests: each
/// goes to the handler that asked first and is still waiting (or is dropped when that handler is
/// gone), so that two competitions asked for at once each get their own answer.
struct ParticipationQueue {
    KorvelLibrary::Clients::CampaignClient* client = nullptr;
    std::deque<korvel::Handle<CompetitionHandler>> waiting;

    void Add(KorvelLibrary::Clients::CampaignClient& campaigns, CompetitionHandler& handler) {
        // Subscribes once per client: a second handler using the same client only joins the queue,
        // as a second subscription would take two entries for one answer.
        if (client != &campaigns) {
            client = &campaigns;
            campaigns.ParticipationReady.Subscribe([](const std::string& json) {
                ParticipationQueue& queue = korvel::Static<ParticipationQueue>();
                if (queue.waiting.empty()) {
                    return;
                }
                const korvel::Handle<CompetitionHandler> asker = queue.waiting.front();
                // Removed before the handler is called, so the queue already stands at the next
                // asker while subscribers react to this result.
                queue.waiting.pop_front();
                if (CompetitionHandler* handler = asker.Get()) {
                    handler->OnParticipationResult(json);
                }
            });
        }
        waiting.emplace_back(&handler);
    }
};

struct InstalledClient {
    KorvelLibrary::KorvelClient* client = nullptr;
};

/// The answer for the log, its won code masked.
std::string Masked(const std::string& responseJson) {
    auto parsed = korvel::ParseJson(responseJson, "participation answer");
    if (!parsed || !parsed->is_object()) {
        // Text that is not a JSON object cannot be masked by key, so it is logged as it stands
        // only when "Code" does not occur in it.
        return responseJson.find("Code") == std::string::npos ? responseJson : "(an unreadable answer)";
    }
    if (parsed->contains("Code")) {
        (*parsed)["Code"] = "***";
    }
    return korvel::DumpJson(*parsed);
}

} // namespace

void CompetitionHandler::InstallClient(KorvelLibrary::KorvelClient* client) {
    korvel::Static<InstalledClient>().client = client;
}

void CompetitionHandler::Participate(const Models::Ref<Models::Competition>& competition,
                                     const Models::Ref<Models::Campaign>& campaign) {
    if (!competition) {
        // Result stays unset here; subscribers receive the null directly and take it as no
        // competition.
        GotCompetitionResult.Raise(nullptr);
        return;
    }
    // A set Competition marks this handler as used, so a further call costs no try.
    if (Competition) {
        // The request of an earlier restriction of this trigger answers this one too.
        StartTask(waitForResult());
        return;
    }
    Competition = competition;
    const std::string id = competition->Id.value_or("");
    int tries = 0;
    // A stored date that does not read counts as none.
    const std::string stored = korvel::Preferences::GetString(DateKey + id);
    const korvel::DateTime now = korvel::Clock::Current().UtcNow();
    // The stored count holds only for the UTC date stored with it. With 3 tries from today the
    // call ends as TooManyTries; with 3 from yesterday, tries stays 0 and 1 is written below.
    if (const auto last = korvel::DateTime::ParseRfc1123(stored); last && last->Date() == now.Date()) {
        tries = korvel::Preferences::GetInt(TriesKey + id);
        if (tries >= TriesPerDay) {
            finish(std::make_shared<CompetitionResult>(
                CompetitionResult{CompetitionResultType::TooManyTries, {}}));
            return;
        }
    }
    // Written before the request is sent, so a try is used up even when no client is found or
    // sending fails.
    korvel::Preferences::SetInt(TriesKey + id, tries + 1);
    korvel::Preferences::SetString(DateKey + id, now.ToRfc1123());

    KorvelLibrary::KorvelClient* client = korvel::Static<InstalledClient>().client;
    if (!client) {
        auto* app = GetScene().FindObjectOfType<TheKorvel>();
        client = app ? app->GetKorvelClient() : nullptr;
    }
    if (!client) {
        korvel::Log::Warning("No backend client for the competition {}", id);
        // Goes through the normal answer path so that Result gets set; otherwise callers in
        // waitForResult would wait on.
        OnParticipationResult("");
        return;
    }
    const korvel::Status sent = client->Campaign().ParticipateCompetition(campaign, competition);
    if (!sent) {
        // No answer will come: the try counts as a loss.
        korvel::Log::Warning("Couldn't take part in the competition {}: {}", id, sent.Error());
        OnParticipationResult("");
        return;
    }
    // Reached only after a successful send: an entry for a failed request would take the answer
    // meant for the next handler.
    korvel::Static<ParticipationQueue>().Add(client->Campaign(), *this);
}

void CompetitionHandler::OnParticipationResult(const std::string& responseJson) {
    korvel::Log::Info("Got responseJson: {}", Masked(responseJson));
    std::optional<CompetitionResponse> response;
    if (auto parsed = CompetitionResponseFromJson(responseJson, "participation answer")) {
        response = std::move(*parsed);
    } else {
        korvel::Log::Warning("Exception in saving competition: {}", parsed.Error());
    }
    // An answer that could not be read and one that reports no win both end as a loss.
    if (!response || !response->Won) {
        finish(std::make_shared<CompetitionResult>(CompetitionResult{CompetitionResultType::Loss, {}}));
        return;
    }
    // Set before saving, so the stored copy and the raised result carry the same id.
    response->UniquePriceId = korvel::Guid::New().ToString();
    // A win lacking a name or a description is not stored, but is still raised as a win.
    if (!response->Name.empty() && !response->Description.empty()) {
        LocalStorage::SaveCompetition(*response);
    }
    finish(std::make_shared<CompetitionResult>(CompetitionResult{CompetitionResultType::Win, response}));
}

void CompetitionHandler::finish(CompetitionResultRef result) {
    // Stored before the event is raised, so subscribers that read Result and tasks in
    // waitForResult find it.
    Result = std::move(result);
    GotCompetitionResult.Raise(Result);
}

// Raises the event for every current subscriber, not just the late one, so subscribers must cope
// with a repeated result or unsubscribe after the first.
korvel::Task CompetitionHandler::waitForResult() {
    auto known = korvel::WaitUntil([this] { return Result != nullptr; });
    co_await known;
    GotCompetitionResult.Raise(Result);
}

} // namespace Korvel
