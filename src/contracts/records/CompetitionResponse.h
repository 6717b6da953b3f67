#pragma once

#include "base/Result.h"

#include <string>
#include <string_view>

namespace Korvel {

/// A competition result as the backend answers a participation and as it is stored, once won, in
/// Competitions/{UniquePriceId}.competition. Members in the order of the JSON object.
struct CompetitionResponse {
    bool Won = false;
    std::string Result;
    /// Made by the app for a win; also the stored file's name.
    std::string UniquePriceId;
    std::string Name;
    std::string Description;
    /// The won code.
    std::string Code;
    /// The prize tier; 0 when there is none.
    int WinTier = 0;
    std::string RewardInfo;
    std::string RewardUrl;
};

std::string ToJson(const CompetitionResponse& response);
/// Keys match the member names exactly; absent ones keep their defaults, unknown ones are ignored.
korvel::Result<CompetitionResponse> CompetitionResponseFromJson(std::string_view json,
                                                                std::string_view source);

} // namespace Korvel
