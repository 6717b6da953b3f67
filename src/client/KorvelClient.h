#pragma once

#include "base/Result.h"
#include "client/ClientAuthentication.h"
#include "client/Connection.h"
#include "client/clients/CampaignClient.h"

#include <memory>
#include <string>

namespace KorvelLibrary {

/// The client library's entry point: one connection and, on it, the campaign requests. The app
/// makes one at start-up, anonymous, for Config's scope, API base and target API version.
class KorvelClient {
public:
    /// Fails for a missing address, an address that is not absolute, or a target version that is
    /// not a version string ("Must be a valid X.Y.Z version string").
    static korvel::Result<std::unique_ptr<KorvelClient>>
    Create(Authentication::ClientAuthentication authentication, const std::string& apiUrl,
           const std::string& targetApiVersion, std::string clientId, std::string clientSecret);

    /// Its UnexpectedResult and ForceUpdate are the client's failure events.
    KorvelLibrary::Connection& Connection() const { return *connection; }
    Clients::CampaignClient& Campaign() const { return *campaign; }
    const std::string& OAuthClientId() const { return oAuthClientId; }

private:
    KorvelClient() = default;

    std::string oAuthClientId;
    std::unique_ptr<KorvelLibrary::Connection> connection;
    std::unique_ptr<Clients::CampaignClient> campaign;
    std::unique_ptr<Clients::CompanyClient> company;
};

} // namespace KorvelLibrary
