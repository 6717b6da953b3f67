#pragma once

#include "contracts/records/CompetitionResponse.h"
#include "engine/scene/Enum.h"

#include <memory>
#include <optional>

namespace Korvel {

KORVEL_ENUM(CompetitionResultType, Win = 0, Loss = 1, TooManyTries = 2)

/// How one participation in a competition came out; a response only for a win.
struct CompetitionResult {
    CompetitionResultType Type = CompetitionResultType::Loss;
    std::optional<CompetitionResponse> Response;
};

using CompetitionResultRef = std::shared_ptr<const CompetitionResult>;

} // namespace Korvel
