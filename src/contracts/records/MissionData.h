#pragma once

#include "base/Result.h"
#include "contracts/records/KorvelTriggerType.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvel {

/// One event of a stored mission, in the language the record was built for.
struct MissionEventData {
    std::string ID;
    std::string Name;
    std::string Description;
    std::string ImageUrl;
    bool Completed = false;
};

/// The user's progress on one mission, stored as Missions/{ID}.mission. Members in the order of
/// the stored JSON object.
struct MissionData {
    /// The mission's identifier, shared by its languages; also the stored file's name.
    std::string ID;
    std::string Name;
    std::string Description;
    std::string ImageUrl;
    /// Completed events needed; 0 or more than there are means all of them.
    int EventsNeededForReward = 0;
    std::string RewardInstructions;
    std::string RewardUrl;
    bool Claimed = false;
    /// The user deleted a mission that may not be deleted: the record is kept but hidden.
    bool Deleted = false;
    bool Deletable = false;
    std::vector<MissionEventData> Events;
    std::string ContentButton;
    std::string TriggerId;
    KorvelTriggerType TriggerType = KorvelTriggerType::Addressable;
};

/// Complete when at least EventsNeededForReward events are (all of them when that is 0 or more than
/// there are); a mission without events is complete.
bool IsMissionComplete(const MissionData& mission);

/// The record's JSON: keys as the member names, in order, strings always present, the trigger type
/// as its number.
std::string ToJson(const MissionData& mission);
/// Absent keys keep their defaults and unknown keys are ignored; a text that is no JSON object,
/// or a member of the wrong type, fails naming `source`.
korvel::Result<MissionData> MissionDataFromJson(std::string_view json, std::string_view source);

} // namespace Korvel
