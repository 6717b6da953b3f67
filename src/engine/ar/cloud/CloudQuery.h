#pragma once

#include "base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct HttpRequest;

/// The cloud recognition service's protocol, shared by the client and the sample backend.
///
/// A query is `POST {service}v1/query` with a JPEG of the camera picture as its body
/// (Content-Type image/jpeg), a Date header (RFC 1123) and
/// `Authorization: KORVEL {access key}:{signature}`, where the signature is the Base64 of
/// HMAC-SHA-256 under the secret key of
/// "POST\n{hex SHA-256 of the body}\nimage/jpeg\n{date}\n/v1/query".
/// The answer is JSON: {"results": [{"target_id", "name", "width" (metres), "picture" (Base64 of
/// the target's picture)}]}, best match first, empty when nothing was recognised.
namespace CloudQuery {

inline constexpr const char* Path = "/v1/query";

std::string Signature(std::string_view secretKey, std::string_view body, std::string_view date);
/// The query for `jpeg` to `serviceUrl` (ending in "/").
HttpRequest Make(std::string_view serviceUrl, std::string_view accessKey, std::string_view secretKey,
                 std::string jpeg, std::string_view date);
/// Whether `authorization` and `date` sign `body` with the pair (access key, secret key).
bool Verify(std::string_view authorization, std::string_view date, std::string_view body,
            std::string_view accessKey, std::string_view secretKey);

struct Match {
    std::string targetId;
    std::string name;
    float width = 0;
    /// The target's encoded picture.
    std::string picture;
};
Result<std::vector<Match>> ParseAnswer(std::string_view body);
std::string WriteAnswer(const std::vector<Match>& matches);

} // namespace CloudQuery
} // namespace korvel
