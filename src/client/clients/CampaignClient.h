#pragma once

#include "base/Event.h"
#include "base/Lifeline.h"
#include "base/Result.h"
#include "client/Connection.h"
#include "client/http/Dictionary.h"
#include "client/models/Campaign.h"

#include <string>

namespace KorvelLibrary::Clients {

/// The campaign requests of the app. Each call checks its arguments, queues one GET and returns;
/// the answer comes on a later frame as one of the events below, and only as the event meant for
/// that request. Failures: a campaign request's through Connection::UnexpectedResult, a list
/// request's as a missing list, a participation's as whatever body came.
class CampaignClient : public korvel::Mortal {
public:
    explicit CampaignClient(KorvelLibrary::Connection& connection);

    /// The campaign of a recognised trigger: "triggers/{kind}/{identifier}/" with `parameters`
    /// as the query. Answered by CampaignDataUpdated.
    korvel::Status GetByTrigger(const Models::Ref<Models::Trigger>& trigger,
                                const Http::Dictionary& parameters = {},
                                const Http::Dictionary& headers = {});
    /// The promoted or featured campaigns. Answered by PresentationInfoListUpdated.
    korvel::Status GetPresentationCampaigns(Models::CampaignVisibility visibility,
                                            const Http::Dictionary& headers = {});
    /// One campaign's presentation. Answered by PresentationInfoUpdated.
    korvel::Status GetPresentationCampaignById(const Models::String& campaignId,
                                               const Http::Dictionary& headers = {});
    /// Takes part in a competition. Answered by ParticipationReady.
    korvel::Status ParticipateCompetition(const Models::Ref<Models::Campaign>& campaign,
                                          const Models::Ref<Models::Competition>& competition,
                                          const Http::Dictionary& headers = {});

    /// The campaign of a trigger request; missing when the answer held none.
    korvel::Event<const Models::Ref<Models::Campaign>&> CampaignDataUpdated;
    /// The presentation of the campaign a presentation request asked for; missing when the answer
    /// held no campaign or the campaign no presentation.
    korvel::Event<const Models::Ref<Models::PresentationInfo>&> PresentationInfoUpdated;
    /// The presentations of a list answer, in order (missing elements for missing campaigns); a
    /// missing list when the request failed.
    korvel::Event<const Models::List<Models::PresentationInfo>&> PresentationInfoListUpdated;
    /// The raw body of a participation answer, also when the request failed.
    korvel::Event<const std::string&> ParticipationReady;

    /// Who asked, carried by each request to its answer (and to Connection::UnexpectedResult).
    enum Route : Http::RequestTag {
        TriggerRoute = 1,
        PresentationRoute = 2,
        ListRoute = 3,
        ParticipationRoute = 4
    };

private:
    korvel::Status CheckAuthenticatedEndpoint() const;

    KorvelLibrary::Connection& connection;
};

/// Company requests: none that the app makes.
class CompanyClient {
public:
    explicit CompanyClient(KorvelLibrary::Connection& connection) : connection(connection) {}

    /// Declared for the campaign-list answer; nothing raises it.
    korvel::Event<const Models::List<Models::SummaryCampaign>&> CampaignListUpdated;

private:
    [[maybe_unused]] KorvelLibrary::Connection& connection;
};

} // namespace KorvelLibrary::Clients
