/*
 * Decides when a mission's reward is earned and maps a mission, with its events nested inside, to
 * JSON and back. The writer and the reader name each key separately, so a new member needs a line
 * in both. Reading starts from a default mission and hands the mission's keys to one FieldJson
 * reader, whose first error is checked after the last key; each event gets a reader of its own.
 */
#include "contracts/records/MissionData.h"

#include "contracts/records/FieldJson.h"

#include <algorithm>

namespace Korvel {

// EventsNeededForReward counts only within 1 to the number of events; otherwise all events are
// needed. With 5 events, 3 asks for three completed ones, while 0 or 7 asks for all five. A
// mission without events needs 0 and counts as complete.
bool IsMissionComplete(const MissionData& mission) {
    const int total = static_cast<int>(mission.Events.size());
    const int needed = mission.EventsNeededForReward >= 1 && mission.EventsNeededForReward <= total
                           ? mission.EventsNeededForReward
                           : total;
    const auto done = std::count_if(mission.Events.begin(), mission.Events.end(),
                                    [](const MissionEventData& event) { return event.Completed; });
    return done >= needed;
}

std::string ToJson(const MissionData& mission) {
    // nlohmann's default object sorts keys; the ordered object keeps the record's order.
    nlohmann::ordered_json object;
    object["ID"] = mission.ID;
    object["Name"] = mission.Name;
    object["Description"] = mission.Description;
    object["ImageUrl"] = mission.ImageUrl;
    object["EventsNeededForReward"] = mission.EventsNeededForReward;
    object["RewardInstructions"] = mission.RewardInstructions;
    object["RewardUrl"] = mission.RewardUrl;
    object["Claimed"] = mission.Claimed;
    object["Deleted"] = mission.Deleted;
    object["Deletable"] = mission.Deletable;
    // Set before the loop, so that a mission without events still writes an empty array.
    object["Events"] = nlohmann::ordered_json::array();
    for (const MissionEventData& event : mission.Events) {
        nlohmann::ordered_json item;
        item["ID"] = event.ID;
        item["Name"] = event.Name;
        item["Description"] = event.Description;
        item["ImageUrl"] = event.ImageUrl;
        item["Completed"] = event.Completed;
        object["Events"].push_back(std::move(item));
    }
    object["ContentButton"] = mission.ContentButton;
    object["TriggerId"] = mission.TriggerId;
    object["TriggerType"] = static_cast<int>(mission.TriggerType);
    return object.dump();
}

korvel::Result<MissionData> MissionDataFromJson(std::string_view json, std::string_view source) {
    auto object = FieldJson::ParseObject(json, source);
    if (!object) {
        return korvel::Failure{object.Error()};
    }
    MissionData mission;
    FieldJson::Reader reader(*object, source);
    reader.Read("ID", mission.ID);
    reader.Read("Name", mission.Name);
    reader.Read("Description", mission.Description);
    reader.Read("ImageUrl", mission.ImageUrl);
    reader.Read("EventsNeededForReward", mission.EventsNeededForReward);
    reader.Read("RewardInstructions", mission.RewardInstructions);
    reader.Read("RewardUrl", mission.RewardUrl);
    reader.Read("Claimed", mission.Claimed);
    reader.Read("Deleted", mission.Deleted);
    reader.Read("Deletable", mission.Deletable);
    // A missing or null list leaves the mission without events; another type is an error.
    if (const korvel::Json* events = reader.Find("Events"); events && !events->is_null()) {
        if (!events->is_array()) {
            reader.Fail("Events", "an array");
        } else {
            for (const korvel::Json& item : *events) {
                if (!item.is_object()) {
                    reader.Fail("Events", "an array of objects");
                    // The failure is kept in the reader and returned by the check at the end.
                    break;
                }
                MissionEventData event;
                FieldJson::Reader eventReader(item, source);
                eventReader.Read("ID", event.ID);
                eventReader.Read("Name", event.Name);
                eventReader.Read("Description", event.Description);
                eventReader.Read("ImageUrl", event.ImageUrl);
                eventReader.Read("Completed", event.Completed);
                if (!eventReader.Ok()) {
                    // Returned at once, ahead of an error the outer reader may already hold.
                    return korvel::Failure{eventReader.Error()};
                }
                mission.Events.push_back(std::move(event));
            }
        }
    }
    reader.Read("ContentButton", mission.ContentButton);
    reader.Read("TriggerId", mission.TriggerId);
    // Read has no overload for the enum, so the number passes through an int that starts at the
    // default and keeps it when the key is absent.
    int triggerType = static_cast<int>(mission.TriggerType);
    reader.Read("TriggerType", triggerType);
    mission.TriggerType = static_cast<KorvelTriggerType>(triggerType);
    if (!reader.Ok()) {
        return korvel::Failure{reader.Error()};
    }
    return mission;
}

} // namespace Korvel
