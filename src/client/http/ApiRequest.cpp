#include "client/http/ApiRequest.h"

#include "client/http/ApiUtility.h"
#include "client/validation/Ensure.h"

#include <fmt/core.h>

namespace KorvelLibrary::Http::ApiRequest {

using Helpers::Ensure::ArgumentError;
using Helpers::Ensure::ArgumentNotNullOrEmptyString;

korvel::Status Execute(Method method, const std::string& uri, const std::optional<std::string>& body,
                       const Dictionary& headers, ResponseType type, RequestTag tag) {
    if (korvel::Status status = ArgumentNotNullOrEmptyString(uri, "uri"); !status) {
        return status;
    }
    if (!ApiUtility::IsValidUri(uri)) {
        return ArgumentError("Uri is not valid", "uri");
    }
    if (body) {
        if (korvel::Status status = ArgumentNotNullOrEmptyString(*body, "json"); !status) {
            return status;
        }
        if (!ApiUtility::IsValidJson(*body)) {
            return ArgumentError(fmt::format("Body contains invalid JSON: {}", *body), "body");
        }
    }
    return BaseConnection::MakeRequest(method, uri, body, headers, type, tag);
}

korvel::Status ExecuteAuth(const std::string& uri, const Dictionary& postData, const Dictionary& headers,
                           RequestTag tag) {
    if (korvel::Status status = ArgumentNotNullOrEmptyString(uri, "uri"); !status) {
        return status;
    }
    if (!Find(postData, "username")) {
        return ArgumentError("Data does not contain a username.", "postData");
    }
    if (!Find(postData, "password")) {
        return ArgumentError("Data does not contain a password.", "postData");
    }
    return BaseConnection::MakeAuthRequest(uri, postData, headers, tag);
}

} // namespace KorvelLibrary::Http::ApiRequest
