#pragma once

#include "behaviours/competitions/CompetitionResult.h"
#include "contracts/AbstractRestriction.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Korvel {
class CompetitionHandler;
}

namespace Korvel::Restrictions {

/// Shows the content when the user's participation in a competition came out as `Type` (and,
/// for a win of a prize tier, in `WinTier`).
class Competition final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<Competition>& properties) {
        properties.Argument("ID", &Competition::ID);
        properties.Argument("Type", &Competition::Type);
        properties.Argument("WinTier", &Competition::WinTier).Range(1, 10);
    }

    void Init() override;

    /// The competition's Id in the campaign.
    std::string ID;
    CompetitionResultType Type = CompetitionResultType::Win;
    int WinTier = 0;
    /// The result received; none before it.
    CompetitionResultRef Result;

private:
    void OnDestroy() override;
    void gotResult(const CompetitionResultRef& result);

    korvel::Handle<CompetitionHandler> competitionHandler;
};

} // namespace Korvel::Restrictions
