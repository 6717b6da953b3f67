/*
 * Sends backend requests and turns their answers into typed events. Every connection listens to
 * the one shared response event, so each puts its own number into the upper half of the request
 * tag and takes only answers that carry it. Get builds the address and headers and sends; the
 * answer arrives later in Dispatch, which checks the API version, reads the body by the expected
 * response type and raises the matching event. An anonymous connection has its authentication at
 * once, while a user login gets it only when the token answer has been dispatched.
 */
#include "client/Connection.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "base/Text.h"
#include "client/ApiUriHelper.h"
#include "client/VersionHelper.h"
#include "client/converters/ModelJson.h"
#include "client/validation/Ensure.h"
#include "platform/Hash.h"
#include "platform/Uri.h"

#include <fmt/core.h>

namespace KorvelLibrary {
namespace {

/// Connections made so far in this engine; each tags its requests with its own number.
struct ConnectionCount {
    // Incremented before use, so the first connection is number 1 and no connection has number 0.
    std::uint64_t made = 0;
};

// The lower 32 bits of a tag belong to the caller, the bits above them to the connection number.
constexpr Http::RequestTag CallerTagBits = 0xffffffffULL;

// Names the answer in the converters' error messages by its HTTP code, without quoting the body.
std::string SourceOf(const Http::ApiResponse& response) {
    return fmt::format("the backend's answer (HTTP {})", response.HttpCode());
}

} // namespace

// Checks the address, subscribes to answers and starts the login. For a user login, success means
// only that the token request was accepted for sending, not that the login worked.
korvel::Result<std::unique_ptr<Connection>>
Connection::Create(std::string baseUri, Authentication::ClientAuthentication authentication,
                   std::string targetApiVersion, std::string oAuthClientId, std::string oAuthClientSecret) {
    if (baseUri.empty()) {
        return Helpers::Ensure::ArgumentNullError("baseUri");
    }
    if (!korvel::Uri::ParseAbsolute(baseUri)) {
        return Helpers::Ensure::ArgumentError(
            fmt::format("The provided address ('{}') is not an absolute URI", baseUri), "baseUri");
    }
    std::unique_ptr<Connection> connection(new Connection());
    connection->baseAddress = std::move(baseUri);
    connection->targetApiVersion = std::move(targetApiVersion);
    connection->oAuthClientId = std::move(oAuthClientId);
    connection->oAuthClientSecret = std::move(oAuthClientSecret);
    // Must be set before Authenticate, since Route puts it into the tag of the token request.
    connection->serial = ++korvel::Static<ConnectionCount>().made;
    // The dispatcher listens before anything is sent.
    Http::BaseConnection::Instance();
    Connection* self = connection.get();
    // The listener holds a plain pointer to the connection, so the subscription must end before
    // the connection is destroyed.
    Http::BaseConnection::GotResponse().Subscribe(
        self, [self](const Http::ApiResponse& response, Http::ResponseType type, Http::RequestTag tag) {
            // Answers to other connections' requests come through here too. The number is
            // stripped, so Dispatch and its listeners see the caller's own tag.
            if ((tag >> 32) == self->serial) {
                self->Dispatch(response, type, tag & CallerTagBits);
            }
        });
    auto given = std::make_shared<Authentication::ClientAuthentication>(std::move(authentication));
    if (korvel::Status authenticated = connection->Authenticate(given); !authenticated) {
        return korvel::Failure{authenticated.Error()};
    }
    // Dispatch writes the user and token through this pointer, so it has to be in place before the
    // token answer is dispatched.
    connection->holder = std::move(given);
    return connection;
}

// Sets the authentication at once when anonymous. A user login leaves it unset and sends a
// password request instead; Dispatch sets it when a token comes.
korvel::Status Connection::Authenticate(std::shared_ptr<Authentication::ClientAuthentication> given) {
    if (given->IsAnonymous()) {
        authentication = std::move(given);
        return {};
    }
    korvel::Result<std::string> uri =
        Helpers::ApiUriHelper::BuildRequestUri(baseAddress, Helpers::ApiUriHelper::Authenticate(), {});
    if (!uri) {
        return korvel::Failure{uri.Error()};
    }
    const Http::Dictionary form{{"username", given->Username().value_or("")},
                                {"password", given->Password().value_or("")},
                                {"grant_type", "password"}};
    // Built by hand because PrepareHeaders refuses to work before the connection is ready. Basic
    // authentication joins the client pair with ":" and encodes it in Base64: "a" and "b" become
    // "a:b", then "YTpi".
    const Http::Dictionary headers{
        {ScopeHeader, given->Scope.value_or("")},
        {"Authorization", "Basic " + korvel::Base64::Encode(oAuthClientId + ":" + oAuthClientSecret)}};
    // Until the token answer has come, the connection is not ready.
    return apiConnection.ExecuteAuth(*uri, form, headers, Route(0));
}

// Copies the caller's headers and adds the connection's own. It fails when the connection is not
// ready or when the caller already gave one of the added names.
korvel::Result<Http::Dictionary> Connection::PrepareHeaders(const Http::Dictionary& headers) const {
    if (!ConnectionReady()) {
        return korvel::Failure{"Connection not ready - please authenticate."};
    }
    Http::Dictionary prepared = headers;
    const auto add = [&](std::string name, std::string value) -> korvel::Status {
        for (const auto& [existing, unused] : prepared) {
            // HTTP header names ignore case, so a caller's "authorization" clashes with
            // "Authorization" and fails the request instead of sending the header twice.
            if (korvel::Text::EqualsIgnoreCase(existing, name)) {
                return Helpers::Ensure::ArgumentError(
                    fmt::format("An item with the same key has already been added. Key: {}", name), "key");
            }
        }
        prepared.emplace_back(std::move(name), std::move(value));
        return {};
    };
    // An anonymous connection adds no Authorization header, so there a caller may pass its own.
    if (!authentication->IsAnonymous()) {
        if (korvel::Status added = add("Authorization", "Bearer " + authentication->AccessToken.value_or(""));
            !added) {
            return korvel::Failure{added.Error()};
        }
    }
    if (korvel::Status added = add(ScopeHeader, authentication->Scope.value_or("")); !added) {
        return korvel::Failure{added.Error()};
    }
    return prepared;
}

// The status covers only building and sending the request. The answer comes through the event that
// Dispatch picks for `expected`, and a failure before sending raises no event here.
korvel::Status Connection::Get(const std::string& path, Http::ResponseType expected,
                               const Http::Dictionary& parameters, const Http::Dictionary& headers,
                               Http::RequestTag tag) {
    korvel::Result<std::string> uri = Helpers::ApiUriHelper::BuildRequestUri(baseAddress, path, parameters);
    if (!uri) {
        return korvel::Failure{uri.Error()};
    }
    korvel::Result<Http::Dictionary> prepared = PrepareHeaders(headers);
    if (!prepared) {
        return korvel::Failure{prepared.Error()};
    }
    return apiConnection.Execute(Http::Method::Get, *uri, std::nullopt, *prepared, expected, Route(tag));
}

// The body arrives unparsed through ResponseReceived.
korvel::Status Connection::GetRaw(const std::string& path, const Http::Dictionary& parameters,
                                  const Http::Dictionary& headers, Http::RequestTag tag) {
    return Get(path, Http::ResponseType::Text, parameters, headers, tag);
}

// Connection 3 with caller tag 7 gives 0x300000007; shifting right by 32 gives back 3, and masking
// gives 7. Caller bits above the lower 32 are dropped, so they cannot change the connection
// number.
Http::RequestTag Connection::Route(Http::RequestTag tag) const {
    return (serial << 32) | (tag & CallerTagBits);
}

// Compares the app's target version with the minimum the backend names; equal versions are
// supported. `message` may be null and is written only when the result is not Supported.
ApiVersionCheck Connection::CheckApiVersion(const Http::ApiResponse::HeaderMap& headers,
                                            std::string* message) const {
    const auto found = headers.find(MinimumVersionHeader);
    // Without the header the minimum is the lowest version, so a missing header does not count as
    // too old.
    const std::string minimum = found != headers.end() ? found->second : "0.0.0";
    const korvel::Result<int> minimumValue = Helpers::VersionHelper::GetIntegerVersion(minimum);
    const korvel::Result<int> targetValue = Helpers::VersionHelper::GetIntegerVersion(targetApiVersion);
    if (!minimumValue || !targetValue) {
        if (message) {
            *message = fmt::format("Cannot compare the API versions: target '{}', minimum '{}'",
                                   targetApiVersion, minimum);
        }
        return ApiVersionCheck::Unreadable;
    }
    if (*targetValue < *minimumValue) {
        if (message) {
            *message = "You're targeting version " + targetApiVersion +
                       " but the minimum supported version is " + minimum;
        }
        return ApiVersionCheck::TooOld;
    }
    return ApiVersionCheck::Supported;
}

void Connection::Dispatch(const Http::ApiResponse& response, Http::ResponseType type, Http::RequestTag tag) {
    bool usable = true;
    // Answers without the version header skip the check, so even an unreadable target version goes
    // unreported for them.
    if (response.Headers().count(MinimumVersionHeader) != 0) {
        std::string problem;
        switch (CheckApiVersion(response.Headers(), &problem)) {
        case ApiVersionCheck::Supported:
            break;
        case ApiVersionCheck::TooOld:
            korvel::Log::Warning(problem);
            // ForceUpdate takes the place of all other events for this answer, whatever its type.
            ForceUpdate.Raise();
            return;
        case ApiVersionCheck::Unreadable:
            korvel::Log::Warning(problem);
            // Goes on instead of returning, because the list and login cases below still raise
            // their events to release those who wait. The error is already reported here, so the
            // cases need not report it again.
            usable = false;
            UnexpectedResult.Raise(response, tag);
            break;
        }
    }
    const bool readable = usable && response.Success();
    switch (type) {
    case Http::ResponseType::Campaign: {
        if (!usable) {
            return;
        }
        if (!response.Success()) {
            UnexpectedResult.Raise(response, tag);
            return;
        }
        // Without listeners the body is not parsed, and so a malformed one is not reported either.
        if (!CampaignObjectReady.HasListeners()) {
            return;
        }
        auto campaign = Converters::ReadCampaign(response.Content(), SourceOf(response));
        if (!campaign) {
            korvel::Log::Warning(campaign.Error());
            UnexpectedResult.Raise(response, tag);
            return;
        }
        CampaignObjectReady.Raise(*campaign, tag);
        return;
    }
    // The body is handed on whatever the HTTP code or the version check said; listeners get only
    // the text and the tag.
    case Http::ResponseType::Text:
        ResponseReceived.Raise(response.Content(), tag);
        return;
    case Http::ResponseType::CampaignList: {
        // Stays empty unless the answer is read. For a body that cannot be parsed, listeners get
        // UnexpectedResult first and then the empty list.
        Models::List<Models::Campaign> campaigns;
        if (readable) {
            auto read = Converters::ReadCampaignList(response.Content(), SourceOf(response));
            if (read) {
                campaigns = std::move(*read);
            } else {
                korvel::Log::Warning(read.Error());
                UnexpectedResult.Raise(response, tag);
            }
        }
        // Also when it failed, so that whoever waits for the list can stop waiting.
        PresentationInfoListReady.Raise(campaigns, tag);
        return;
    }
    case Http::ResponseType::SummaryCampaignList: {
        if (!readable) {
            return;
        }
        auto read = Converters::ReadSummaryCampaigns(response.Content(), SourceOf(response));
        if (!read) {
            korvel::Log::Warning(read.Error());
            UnexpectedResult.Raise(response, tag);
            return;
        }
        // This event carries no tag, so listeners cannot tell from it which request was answered.
        CampaignListReady.Raise(*read);
        return;
    }
    case Http::ResponseType::AuthenticationResponse: {
        if (readable) {
            auto read = Converters::ReadAuthenticationResponse(response.Content(), SourceOf(response));
            // A body can be read and still hold no user data or token; the connection then stays
            // without authentication.
            if (read && *read && (*read)->AccessToken) {
                holder->User = (*read)->User;
                holder->AccessToken = (*read)->AccessToken;
                // Set last, so that the authentication in use already holds its token when
                // PrepareHeaders reads it.
                authentication = holder;
            } else if (!read) {
                korvel::Log::Warning(read.Error());
                UnexpectedResult.Raise(response, tag);
            }
        }
        // Raised after a failed login too: it says that the answer has come, not that the login
        // worked, so listeners must check the connection's state.
        AuthenticationReady.Raise();
        return;
    }
    case Http::ResponseType::PresignedUrl: {
        if (!usable) {
            return;
        }
        auto read = Converters::ReadPresignedUrl(response.Content(), SourceOf(response));
        if (!read) {
            korvel::Log::Warning(read.Error());
            UnexpectedResult.Raise(response, tag);
            return;
        }
        PresignedUrlReady.Raise(*read);
        return;
    }
    }
}

} // namespace KorvelLibrary
