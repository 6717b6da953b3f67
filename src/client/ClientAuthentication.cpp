/*
 * Builds a user login by starting from an anonymous authentication and filling its private
 * members.
 */
#include "client/ClientAuthentication.h"

namespace KorvelLibrary::Authentication {

ClientAuthentication ClientAuthentication::ForUser(std::string scope, std::string username,
                                                   std::string password) {
    ClientAuthentication authentication(std::move(scope));
    authentication.username = std::move(username);
    authentication.password = std::move(password);
    // Without this the login would count as anonymous, and so as authenticated without a token.
    authentication.type = AuthenticationType::User;
    return authentication;
}

} // namespace KorvelLibrary::Authentication
