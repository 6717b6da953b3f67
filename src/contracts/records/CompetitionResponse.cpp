/*
 * Maps a competition result to JSON text and back, one key per member, written in declaration
 * order and read by exact name. Both directions list the keys by hand, so a new member needs a
 * line in each.
 */
#include "contracts/records/CompetitionResponse.h"

#include "contracts/records/FieldJson.h"

namespace Korvel {

std::string ToJson(const CompetitionResponse& response) {
    nlohmann::ordered_json object;
    object["Won"] = response.Won;
    object["Result"] = response.Result;
    object["UniquePriceId"] = response.UniquePriceId;
    object["Name"] = response.Name;
    object["Description"] = response.Description;
    object["Code"] = response.Code;
    object["WinTier"] = response.WinTier;
    object["RewardInfo"] = response.RewardInfo;
    object["RewardUrl"] = response.RewardUrl;
    return object.dump();
}

korvel::Result<CompetitionResponse> CompetitionResponseFromJson(std::string_view json,
                                                                std::string_view source) {
    auto object = FieldJson::ParseObject(json, source);
    if (!object) {
        return korvel::Failure{object.Error()};
    }
    CompetitionResponse response;
    FieldJson::Reader reader(*object, source);
    // A null leaves a text member at its default but is an error for Won and WinTier. Reading goes
    // on after an error; the reader keeps only the first, which is checked once at the end.
    reader.Read("Won", response.Won);
    reader.Read("Result", response.Result);
    reader.Read("UniquePriceId", response.UniquePriceId);
    reader.Read("Name", response.Name);
    reader.Read("Description", response.Description);
    reader.Read("Code", response.Code);
    reader.Read("WinTier", response.WinTier);
    reader.Read("RewardInfo", response.RewardInfo);
    reader.Read("RewardUrl", response.RewardUrl);
    if (!reader.Ok()) {
        return korvel::Failure{reader.Error()};
    }
    return response;
}

} // namespace Korvel
