#pragma once

#include "client/models/Campaign.h"
#include "client/models/Nullable.h"

#include <map>

namespace KorvelLibrary::Models {

/// The logged-in user of a token answer. Read-only by convention.
class User {
public:
    String Email;
    bool Admin = false;
    List<Models::Company> Companies = NewList<Models::Company>();
};

/// The token answer of a password login. Used inside the client library only.
class AuthenticationResponse {
public:
    /// Stored under the key "access_token".
    String AccessToken;
    Ref<Models::User> User;
};

/// An upload address with the form fields that go with it.
class PresignedUrl {
public:
    String Url;
    std::optional<std::map<std::string, std::string>> Fields;
};

} // namespace KorvelLibrary::Models
