/*
 * Builds the client from the bottom up: the address and the version string are checked, then the
 * connection is made, then the campaign and company clients that hold a reference to it. The first
 * failure is returned, and what was built until then is destroyed.
 */
#include "client/KorvelClient.h"

#include "client/validation/Ensure.h"

namespace KorvelLibrary {

korvel::Result<std::unique_ptr<KorvelClient>>
KorvelClient::Create(Authentication::ClientAuthentication authentication, const std::string& apiUrl,
                     const std::string& targetApiVersion, std::string clientId, std::string clientSecret) {
    if (apiUrl.empty()) {
        return Helpers::Ensure::ArgumentNullError("apiUrl");
    }
    if (korvel::Status version =
            Helpers::Ensure::ArgumentIsAVersionString(targetApiVersion, "targetApiVersion");
        !version) {
        return korvel::Failure{version.Error()};
    }
    std::unique_ptr<KorvelClient> client(new KorvelClient());
    // Copied before `clientId` is moved into the connection below; taken afterwards, its content
    // would be unspecified.
    client->oAuthClientId = clientId;
    auto connection = KorvelLibrary::Connection::Create(apiUrl, std::move(authentication), targetApiVersion,
                                                        std::move(clientId), std::move(clientSecret));
    if (!connection) {
        return korvel::Failure{connection.Error()};
    }
    client->connection = std::move(*connection);
    client->campaign = std::make_unique<Clients::CampaignClient>(*client->connection);
    client->company = std::make_unique<Clients::CompanyClient>(*client->connection);
    return client;
}

} // namespace KorvelLibrary
