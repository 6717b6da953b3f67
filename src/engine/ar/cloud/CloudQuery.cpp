#include "engine/ar/cloud/CloudQuery.h"

#include "base/Json.h"
#include "platform/Hash.h"
#include "platform/Http.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvel::CloudQuery {

std::string Signature(std::string_view secretKey, std::string_view body, std::string_view date) {
    const std::string text = fmt::format("POST\n{}\nimage/jpeg\n{}\n{}", Hash::Sha256Hex(body), date, Path);
    const auto mac = Hash::HmacSha256(secretKey, text);
    return Base64::Encode(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
}

HttpRequest Make(std::string_view serviceUrl, std::string_view accessKey, std::string_view secretKey,
                 std::string jpeg, std::string_view date) {
    HttpRequest request;
    request.method = "POST";
    request.url = fmt::format("{}{}", serviceUrl, std::string_view(Path).substr(1));
    request.headers.emplace("Content-Type", "image/jpeg");
    request.headers.emplace("Date", std::string(date));
    request.headers.emplace("Authorization",
                            fmt::format("KORVEL {}:{}", accessKey, Signature(secretKey, jpeg, date)));
    request.body = std::move(jpeg);
    request.timeoutSeconds = 10;
    return request;
}

bool Verify(std::string_view authorization, std::string_view date, std::string_view body,
            std::string_view accessKey, std::string_view secretKey) {
    const std::string expected = fmt::format("KORVEL {}:{}", accessKey, Signature(secretKey, body, date));
    return authorization == expected;
}

Result<std::vector<Match>> ParseAnswer(std::string_view body) {
    auto json = ParseJson(body, "cloud recognition answer");
    if (!json) {
        return Failure{json.Error()};
    }
    if (!json->is_object() || !json->contains("results") || !(*json)["results"].is_array()) {
        return Failure{"cloud recognition answer: no \"results\" list"};
    }
    std::vector<Match> matches;
    for (const Json& entry : (*json)["results"]) {
        if (!entry.is_object() || !entry.contains("target_id") || !entry["target_id"].is_string() ||
            !entry.contains("picture") || !entry["picture"].is_string()) {
            return Failure{"cloud recognition answer: a result without target_id or picture"};
        }
        Match match;
        match.targetId = entry["target_id"].get<std::string>();
        match.name = entry.value("name", match.targetId);
        match.width = entry.value("width", 0.0f);
        auto picture = Base64::Decode(entry["picture"].get<std::string>());
        if (!picture || match.width <= 0) {
            return Failure{fmt::format("cloud recognition answer: result {} has a bad picture or width",
                                       match.targetId)};
        }
        match.picture = std::move(*picture);
        matches.push_back(std::move(match));
    }
    return matches;
}

std::string WriteAnswer(const std::vector<Match>& matches) {
    Json results = Json::array();
    for (const Match& match : matches) {
        results.push_back({{"target_id", match.targetId},
                           {"name", match.name},
                           {"width", match.width},
                           {"picture", Base64::Encode(match.picture)}});
    }
    return Json{{"results", results}}.dump();
}

} // namespace korvel::CloudQuery
