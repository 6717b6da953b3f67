#pragma once

#include "base/Event.h"
#include "base/Lifeline.h"
#include "base/Result.h"
#include "client/ClientAuthentication.h"
#include "client/http/ApiRequest.h"
#include "client/http/ApiResponse.h"
#include "client/http/BaseConnection.h"
#include "client/http/Dictionary.h"
#include "client/models/Account.h"
#include "client/models/Campaign.h"

#include <memory>
#include <string>

namespace KorvelLibrary {

/// How the backend's minimum API version compares with the app's target.
enum class ApiVersionCheck { Supported, TooOld, Unreadable };

/// One authenticated connection to the backend API. It turns request paths into queued GET
/// requests with the scope header (and a user's bearer token), and dispatches every answer: first
/// the minimum-version check, then one event for the answer type its request expected.
///
/// Each request carries its own routing (`tag`, handed back with the events), so an answer never
/// reaches a handler meant for another request. A failed campaign answer, or one that cannot be
/// read, raises UnexpectedResult; so does any answer whose minimum version is unreadable, and the
/// queue goes on. An answer that requires a newer app raises ForceUpdate instead of its event.
class Connection : public korvel::Mortal {
public:
    /// The header in which the backend names the oldest API version it still serves.
    static constexpr const char* MinimumVersionHeader = "X-Korvel-Api-MinimumVersion";
    static constexpr const char* ScopeHeader = "X-Korvel-Scope";

    /// Fails when `baseUri` is not an absolute address ("The provided address ('...') is not an
    /// absolute URI"). An anonymous authentication is ready at once; a user login queues its
    /// token request and is ready once the answer has come.
    static korvel::Result<std::unique_ptr<Connection>>
    Create(std::string baseUri, Authentication::ClientAuthentication authentication,
           std::string targetApiVersion, std::string oAuthClientId, std::string oAuthClientSecret);
    ~Connection() override = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// The API base; every request path is resolved against it.
    const std::string& BaseAddress() const { return baseAddress; }
    const std::string& TargetApiVersion() const { return targetApiVersion; }
    const std::string& OAuthClientId() const { return oAuthClientId; }
    /// The authentication in force; missing until the connection is authenticated.
    const std::shared_ptr<Authentication::ClientAuthentication>& Authentication() const {
        return authentication;
    }
    const Http::ApiConnection& ApiConnection() const { return apiConnection; }
    bool ConnectionReady() const { return authentication != nullptr; }

    /// Queues a GET of `path` (relative to the base) whose answer is expected as `expected`.
    /// Fails before anything is queued: "Connection not ready - please authenticate.", a header
    /// the connection adds itself, or the checks of the address.
    korvel::Status Get(const std::string& path, Http::ResponseType expected,
                       const Http::Dictionary& parameters = {}, const Http::Dictionary& headers = {},
                       Http::RequestTag tag = 0);
    /// The same, for an answer read as plain text.
    korvel::Status GetRaw(const std::string& path, const Http::Dictionary& parameters = {},
                          const Http::Dictionary& headers = {}, Http::RequestTag tag = 0);

    /// Compares the minimum version among `headers` (0.0.0 when absent) with the target; `message`
    /// receives the reason when it is not Supported.
    ApiVersionCheck CheckApiVersion(const Http::ApiResponse::HeaderMap& headers,
                                    std::string* message = nullptr) const;

    /// A campaign answer, with the tag of its request.
    korvel::Event<const Models::Ref<Models::Campaign>&, Http::RequestTag> CampaignObjectReady;
    /// A campaign-list answer; a missing list when the request failed or its answer was unreadable.
    korvel::Event<const Models::List<Models::Campaign>&, Http::RequestTag> PresentationInfoListReady;
    /// The body of a text request, whether it succeeded or not.
    korvel::Event<const std::string&, Http::RequestTag> ResponseReceived;
    /// A failed or unreadable campaign answer, or any answer with an unreadable minimum version,
    /// with the tag of its request.
    korvel::Event<const Http::ApiResponse&, Http::RequestTag> UnexpectedResult;
    /// An answer that requires a newer app; the answer itself is not dispatched.
    korvel::Event<> ForceUpdate;
    korvel::Event<const Models::List<Models::SummaryCampaign>&> CampaignListReady;
    /// A token answer arrived, successful or not.
    korvel::Event<> AuthenticationReady;
    korvel::Event<const Models::Ref<Models::PresignedUrl>&> PresignedUrlReady;

private:
    Connection() = default;
    korvel::Status Authenticate(std::shared_ptr<Authentication::ClientAuthentication> given);
    korvel::Result<Http::Dictionary> PrepareHeaders(const Http::Dictionary& headers) const;
    void Dispatch(const Http::ApiResponse& response, Http::ResponseType type, Http::RequestTag tag);
    Http::RequestTag Route(Http::RequestTag tag) const;

    std::string baseAddress;
    std::string targetApiVersion;
    std::string oAuthClientId;
    std::string oAuthClientSecret;
    Http::ApiConnection apiConnection;
    std::shared_ptr<Authentication::ClientAuthentication> authentication;
    /// The authentication given at construction, which receives a token answer.
    std::shared_ptr<Authentication::ClientAuthentication> holder;
    /// Tells this connection's requests from those of others in the shared queue.
    std::uint64_t serial = 0;
};

} // namespace KorvelLibrary
