#pragma once

#include "base/Result.h"
#include "client/http/Dictionary.h"
#include "client/models/Campaign.h"
#include "client/models/Nullable.h"

#include <initializer_list>
#include <string>
#include <string_view>

/// The addresses of the backend's requests, relative to the API base. Identifiers come from links
/// and printed codes, so each fills exactly one path segment: it is percent-encoded, and "." and
/// ".." are refused.
namespace KorvelLibrary::Helpers::ApiUriHelper {

/// "triggers/{kind}/{identifier}".
korvel::Result<std::string> CampaignByTrigger(const Models::Ref<Models::Trigger>& trigger);
/// "campaigns/presentations/featured" or ".../promoted".
std::string PresentationCampaigns(Models::CampaignVisibility visibility);
/// "campaigns/{id}/presentation".
korvel::Result<std::string> PresentationCampaignById(const Models::String& campaignId);
/// "campaigns/{campaign}/competitions/{competition}/{type}/participate"; a missing type leaves
/// its segment empty.
korvel::Result<std::string> ParticipateCompetition(const Models::String& campaignId,
                                                   const Models::String& competitionId,
                                                   const Models::String& competitionType);
/// "oauth/token/".
std::string Authenticate();

/// One argument of a pattern, with its name for errors.
struct Segment {
    std::string_view name;
    const Models::String& value;
};
/// `pattern` with {0}, {1}, ... replaced by the arguments, each percent-encoded; a missing
/// argument gives an empty segment.
korvel::Result<std::string> FormatUri(std::string_view pattern, std::initializer_list<Segment> arguments);

/// `path` with a trailing "/", then "?" and the parameters in order (names and values
/// percent-encoded; nothing for none), resolved against `baseAddress`. Fails with "Path must be a
/// relative Uri" for an absolute path.
korvel::Result<std::string> BuildRequestUri(const std::string& baseAddress, const std::string& path,
                                            const Http::Dictionary& parameters);

} // namespace KorvelLibrary::Helpers::ApiUriHelper

namespace KorvelLibrary::Helpers::TriggerHelper {

/// The kind's discriminator, as the trigger carries it.
inline const Models::String& GetTriggerBehavior(const Models::Trigger& trigger) {
    return trigger.Behavior;
}

} // namespace KorvelLibrary::Helpers::TriggerHelper
