/*
 * Turns campaign calls into tagged GET requests on the shared connection, and the connection's
 * answers into this client's own events. Each request method makes its path, checks what it must
 * and queues the request with its route as the tag. The constructor's handlers later compare that
 * tag and raise the matching event, so one kind of answer can serve two requests.
 */
#include "client/clients/CampaignClient.h"

#include "client/ApiUriHelper.h"
#include "client/validation/Ensure.h"

namespace KorvelLibrary::Clients {

// The handlers are registered here and `connection` is kept as a reference, so the connection has
// to outlive this client. Answers with any other tag, such as the default 0, are passed over.
CampaignClient::CampaignClient(KorvelLibrary::Connection& connection) : connection(connection) {
    connection.CampaignObjectReady.Subscribe(
        this, [this](const Models::Ref<Models::Campaign>& campaign, Http::RequestTag tag) {
            if (tag == PresentationRoute) {
                PresentationInfoUpdated.Raise(campaign ? campaign->PresentationInfo : nullptr);
            } else if (tag == TriggerRoute) {
                CampaignDataUpdated.Raise(campaign);
            }
        });
    connection.PresentationInfoListReady.Subscribe(
        this, [this](const Models::List<Models::Campaign>& campaigns, Http::RequestTag tag) {
            if (tag != ListRoute) {
                return;
            }
            Models::List<Models::PresentationInfo> presentations;
            // A missing list stays missing, which tells a failed request from an empty answer.
            if (campaigns) {
                presentations = Models::NewList<Models::PresentationInfo>();
                presentations->reserve(campaigns->size());
                for (const Models::Ref<Models::Campaign>& campaign : *campaigns) {
                    // A missing campaign still takes its place, so that positions match the
                    // answer.
                    presentations->push_back(campaign ? campaign->PresentationInfo : nullptr);
                }
            }
            PresentationInfoListUpdated.Raise(presentations);
        });
    connection.ResponseReceived.Subscribe(this, [this](const std::string& body, Http::RequestTag tag) {
        if (tag == ParticipationRoute) {
            ParticipationReady.Raise(body);
        }
    });
}

// An anonymous authentication passes as it is. A user login passes only once it has its access
// token, and no authentication at all fails.
korvel::Status CampaignClient::CheckAuthenticatedEndpoint() const {
    const auto& authentication = connection.Authentication();
    if (!authentication || (!authentication->IsAnonymous() && !authentication->AccessToken)) {
        return korvel::Failure{"This is an authenticated endpoint."};
    }
    return {};
}

korvel::Status CampaignClient::GetByTrigger(const Models::Ref<Models::Trigger>& trigger,
                                            const Http::Dictionary& parameters,
                                            const Http::Dictionary& headers) {
    korvel::Result<std::string> path = Helpers::ApiUriHelper::CampaignByTrigger(trigger);
    if (!path) {
        return korvel::Failure{path.Error()};
    }
    return connection.Get(*path, Http::ResponseType::Campaign, parameters, headers, TriggerRoute);
}

korvel::Status CampaignClient::GetPresentationCampaigns(Models::CampaignVisibility visibility,
                                                        const Http::Dictionary& headers) {
    if (korvel::Status allowed = CheckAuthenticatedEndpoint(); !allowed) {
        return allowed;
    }
    return connection.Get(Helpers::ApiUriHelper::PresentationCampaigns(visibility),
                          Http::ResponseType::CampaignList, {}, headers, ListRoute);
}

// The path is made first, so a bad id is reported ahead of a missing login.
korvel::Status CampaignClient::GetPresentationCampaignById(const Models::String& campaignId,
                                                           const Http::Dictionary& headers) {
    korvel::Result<std::string> path = Helpers::ApiUriHelper::PresentationCampaignById(campaignId);
    if (!path) {
        return korvel::Failure{path.Error()};
    }
    if (korvel::Status allowed = CheckAuthenticatedEndpoint(); !allowed) {
        return allowed;
    }
    return connection.Get(*path, Http::ResponseType::Campaign, {}, headers, PresentationRoute);
}

korvel::Status CampaignClient::ParticipateCompetition(const Models::Ref<Models::Campaign>& campaign,
                                                      const Models::Ref<Models::Competition>& competition,
                                                      const Http::Dictionary& headers) {
    // Both references are tested before the path is made, because that step reads members through
    // them.
    if (korvel::Status present = Helpers::Ensure::ArgumentNotNull(campaign, "campaign"); !present) {
        return present;
    }
    if (korvel::Status present = Helpers::Ensure::ArgumentNotNull(competition, "competition"); !present) {
        return present;
    }
    if (korvel::Status allowed = CheckAuthenticatedEndpoint(); !allowed) {
        return allowed;
    }
    korvel::Result<std::string> path =
        Helpers::ApiUriHelper::ParticipateCompetition(campaign->Id, competition->Id, competition->Type);
    if (!path) {
        return korvel::Failure{path.Error()};
    }
    // Sent as a raw request: the body comes back unparsed through ResponseReceived.
    return connection.GetRaw(*path, {}, headers, ParticipationRoute);
}

} // namespace KorvelLibrary::Clients
