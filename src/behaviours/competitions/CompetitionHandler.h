#pragma once

#include "base/Event.h"
#include "behaviours/competitions/CompetitionResult.h"
#include "client/models/Campaign.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

#include <string>

namespace KorvelLibrary {
class KorvelClient;
}

namespace Korvel {

/// Takes part in one competition for a content parent, at most three times a UTC day per
/// competition, and hands the result to the competition restrictions of the trigger: they share
/// its one request and its result.
class CompetitionHandler final : public korvel::Component {
public:
    /// Requests a day per competition.
    static constexpr int TriesPerDay = 3;
    static constexpr const char* TriesKey = "competition-tries:";
    static constexpr const char* DateKey = "competition-date:";

    /// The result, or none when there is no competition to take part in.
    korvel::Event<const CompetitionResultRef&> GotCompetitionResult;
    /// What this handler takes part in; none before its first participation.
    KorvelLibrary::Models::Ref<KorvelLibrary::Models::Competition> Competition;
    CompetitionResultRef Result;
    /// The client that takes part from now on, instead of the app's own (none: the app's again).
    static void InstallClient(KorvelLibrary::KorvelClient* client);

    void Participate(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Competition>& competition,
                     const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign>& campaign);

    /// The backend's answer to this handler's own request.
    void OnParticipationResult(const std::string& responseJson);

private:
    void finish(CompetitionResultRef result);
    korvel::Task waitForResult();
};

} // namespace Korvel
