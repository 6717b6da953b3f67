/*
 * Puts competition results into the same record as missions, so that the page can list both and
 * decide on their rewards in one way.
 */
#include "ui/missions/ListedMission.h"

#include <algorithm>

namespace Korvel {

ListedMissionRef ListCompetition(const CompetitionResponse& competition) {
    auto listed = std::make_shared<ListedMission>();
    listed->FromCompetition = true;
    MissionData& record = listed->Record;
    // The prize's identifier becomes the record's ID, and the page later deletes the competition
    // by it.
    record.ID = competition.UniquePriceId;
    record.Name = competition.Name;
    record.Description = competition.Description;
    record.RewardInstructions = competition.RewardInfo;
    record.RewardUrl = competition.RewardUrl;
    return listed;
}

int CompletedEvents(const MissionData& mission) {
    return static_cast<int>(std::count_if(mission.Events.begin(), mission.Events.end(),
                                          [](const MissionEventData& event) { return event.Completed; }));
}

bool OffersReward(const ListedMission& mission) {
    const MissionData& record = mission.Record;
    if (record.RewardInstructions.empty() || record.Claimed) {
        return false;
    }
    // A competition passes here without the completion rule being asked.
    return mission.FromCompetition || IsMissionComplete(record);
}

} // namespace Korvel
