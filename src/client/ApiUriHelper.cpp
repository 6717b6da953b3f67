/*
 * Builds the backend's request addresses in two stages. The named functions check their
 * identifiers and fill a pattern through FormatUri, which gives a relative path; BuildRequestUri
 * then adds the query and resolves the whole against the base address. Bad input comes back as a
 * failed Result that names the argument, and no request is made here.
 */
#include "client/ApiUriHelper.h"

#include "base/Text.h"
#include "client/validation/Ensure.h"
#include "platform/Uri.h"

namespace KorvelLibrary::Helpers::ApiUriHelper {

korvel::Result<std::string> CampaignByTrigger(const Models::Ref<Models::Trigger>& trigger) {
    // Comes before anything reads the trigger, since the next check already dereferences it.
    if (korvel::Status present = Ensure::ArgumentNotNull(trigger, "trigger"); !present) {
        return korvel::Failure{present.Error()};
    }
    // An empty identifier would ask for another address altogether.
    if (korvel::Status given = Ensure::ArgumentNotNullOrEmptyString(trigger->Identifier, "Identifier");
        !given) {
        return korvel::Failure{given.Error()};
    }
    return FormatUri("triggers/{0}/{1}", {{"Behavior", TriggerHelper::GetTriggerBehavior(*trigger)},
                                          {"Identifier", trigger->Identifier}});
}

std::string PresentationCampaigns(Models::CampaignVisibility visibility) {
    const Models::String name = korvel::Text::ToLowerAscii(Models::NameOf(visibility));
    // Read without a check: FormatUri fails only for an argument of "." or "..", and a
    // visibility's name is neither.
    return *FormatUri("campaigns/presentations/{0}", {{"visibility", name}});
}

korvel::Result<std::string> PresentationCampaignById(const Models::String& campaignId) {
    // An empty identifier would otherwise give "campaigns//presentation".
    if (korvel::Status given = Ensure::ArgumentNotNullOrEmptyString(campaignId, "campaignId"); !given) {
        return korvel::Failure{given.Error()};
    }
    return FormatUri("campaigns/{0}/presentation", {{"campaignId", campaignId}});
}

korvel::Result<std::string> ParticipateCompetition(const Models::String& campaignId,
                                                   const Models::String& competitionId,
                                                   const Models::String& competitionType) {
    if (korvel::Status given = Ensure::ArgumentNotNullOrEmptyString(campaignId, "campaignId"); !given) {
        return korvel::Failure{given.Error()};
    }
    if (korvel::Status given = Ensure::ArgumentNotNullOrEmptyString(competitionId, "competitionId"); !given) {
        return korvel::Failure{given.Error()};
    }
    // The type is not checked: with campaign 7, competition 3 and no type the path is
    // "campaigns/7/competitions/3//participate".
    return FormatUri(
        "campaigns/{0}/competitions/{1}/{2}/participate",
        {{"campaignId", campaignId}, {"competitionId", competitionId}, {"competitionType", competitionType}});
}

std::string Authenticate() {
    return "oauth/token/";
}

// Goes through the pattern once, copying characters and replacing placeholders. A Segment only
// refers to its value, so the value must live until this returns.
korvel::Result<std::string> FormatUri(std::string_view pattern, std::initializer_list<Segment> arguments) {
    std::string result;
    result.reserve(pattern.size() + 32);
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        const std::size_t close = c == '{' ? pattern.find('}', at) : std::string_view::npos;
        const auto index = close != std::string_view::npos
                               ? korvel::Text::ParseInt(pattern.substr(at + 1, close - at - 1))
                               : std::nullopt;
        // Braces that hold no number, or a number with no argument, are copied as they stand: with
        // two arguments, "{2}" stays "{2}".
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= arguments.size()) {
            result.push_back(c);
            continue;
        }
        const Segment& argument = arguments.begin()[*index];
        const std::string text = argument.value.value_or("");
        // Percent-encoding leaves dots alone, and resolving the address would take such a segment
        // as a step within the path. Only the whole argument counts: "a.b" passes.
        if (text == "." || text == "..") {
            return Ensure::ArgumentError("Must not be \".\" or \"..\"", argument.name);
        }
        result += korvel::Uri::EscapeComponent(text);
        // Continues after the closing brace. The inserted text is not scanned, so an identifier
        // containing "{1}" is not expanded.
        at = close;
    }
    return result;
}

korvel::Result<std::string> BuildRequestUri(const std::string& baseAddress, const std::string& path,
                                            const Http::Dictionary& parameters) {
    if (baseAddress.empty()) {
        return Ensure::ArgumentNullError("baseAddress");
    }
    if (path.empty()) {
        return Ensure::ArgumentNullError("path");
    }
    // An absolute path would replace the base address when resolved, sending the request to
    // another host.
    if (korvel::Uri::ParseAbsolute(path) || !korvel::Uri::IsWellFormed(path, true)) {
        return Ensure::ArgumentError("Path must be a relative Uri", "path");
    }
    std::string reference = path;
    if (reference.back() != '/') {
        reference += '/';
    }
    if (!parameters.empty()) {
        reference += '?';
        for (const auto& [name, value] : parameters) {
            reference += korvel::Uri::EscapeComponent(name) + "=" + korvel::Uri::EscapeComponent(value) + "&";
        }
        // Drops the "&" left by the last pair: a=1 and b=2 give "?a=1&b=2".
        reference.pop_back();
    }
    // By the standard rules for relative references, a base ending in "/api/" keeps that segment,
    // while one ending in "/api" loses it.
    return korvel::Uri::Resolve(baseAddress, reference);
}

} // namespace KorvelLibrary::Helpers::ApiUriHelper
