#pragma once

#include "contracts/records/CompetitionResponse.h"
#include "contracts/records/MissionData.h"

#include <memory>

namespace Korvel {

/// One entry of the missions page: a stored mission, or a won competition shown in a mission's
/// form (never stored as one). Buttons carry the shared record, so that an answer finds the very
/// entry it came from, whatever the names.
struct ListedMission {
    MissionData Record;
    /// Made from a competition result: it has no events, and only its reward can be claimed, as
    /// often as the user likes.
    bool FromCompetition = false;
};

using ListedMissionRef = std::shared_ptr<ListedMission>;

/// A competition result in a mission's form: its prize's identifier, name, texts and reward.
ListedMissionRef ListCompetition(const CompetitionResponse& competition);

/// The number of completed events.
int CompletedEvents(const MissionData& mission);

/// Whether the page offers the reward: it has instructions, is not claimed, and the mission is
/// complete by the mission's own rule (a competition always is).
bool OffersReward(const ListedMission& mission);

} // namespace Korvel
