#pragma once

#include "client/models/Account.h"
#include "client/models/Campaign.h"
#include "client/models/Nullable.h"

#include <string>

namespace KorvelLibrary::Authentication {

enum class AuthenticationType { Anonymous = 0, User = 1 };

/// Credentials and login state of a connection. The app connects anonymously, sending only its
/// scope; a user login (name and password for a token) is part of the library but unused by it.
/// Nothing here is ever logged.
class ClientAuthentication {
public:
    /// Anonymous, with the API scope sent as "X-Korvel-Scope" on every request.
    explicit ClientAuthentication(std::string scope) : Scope(std::move(scope)) {}
    /// A user login; the connection asks for a token before it counts as ready.
    static ClientAuthentication ForUser(std::string scope, std::string username, std::string password);

    const Models::String& Username() const { return username; }
    const Models::String& Password() const { return password; }
    Authentication::AuthenticationType AuthenticationType() const { return type; }

    /// A user login's bearer token, from the token answer.
    Models::String AccessToken;
    Models::String Scope;
    /// The user of the token answer.
    Models::Ref<Models::User> User;
    /// Reserved; never filled.
    Models::Ref<Models::Company> Company;

    /// True with a token, and always for an anonymous authentication.
    bool IsAuthenticated() const { return AccessToken.has_value() || IsAnonymous(); }
    bool IsAnonymous() const { return type == Authentication::AuthenticationType::Anonymous; }

private:
    Models::String username;
    Models::String password;
    Authentication::AuthenticationType type = Authentication::AuthenticationType::Anonymous;
};

} // namespace KorvelLibrary::Authentication
