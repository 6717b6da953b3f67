#pragma once

#include "base/Result.h"
#include "client/http/BaseConnection.h"
#include "client/http/Dictionary.h"
#include "client/http/Method.h"

#include <optional>
#include <string>

namespace KorvelLibrary::Http {

/// Checks a request before it joins the queue. Every failure comes back at once, before anything
/// is queued; the answer of a queued request comes only through BaseConnection::GotResponse.
namespace ApiRequest {

/// Fails with "Must not be an empty string" (uri, json), "Uri is not valid" (not http or https)
/// or "Body contains invalid JSON: {body}".
korvel::Status Execute(Method method, const std::string& uri, const std::optional<std::string>& body,
                       const Dictionary& headers, ResponseType type, RequestTag tag = 0);
/// A login form post; `postData` must hold "username" and "password".
korvel::Status ExecuteAuth(const std::string& uri, const Dictionary& postData, const Dictionary& headers,
                           RequestTag tag = 0);

} // namespace ApiRequest

/// The request executor of a connection.
class ApiConnection {
public:
    korvel::Status Execute(Method method, const std::string& uri, const std::optional<std::string>& body,
                           const Dictionary& headers, ResponseType type, RequestTag tag = 0) const {
        return ApiRequest::Execute(method, uri, body, headers, type, tag);
    }
    korvel::Status ExecuteAuth(const std::string& uri, const Dictionary& postData, const Dictionary& headers,
                               RequestTag tag = 0) const {
        return ApiRequest::ExecuteAuth(uri, postData, headers, tag);
    }
};

} // namespace KorvelLibrary::Http
