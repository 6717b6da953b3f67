/*
 * Creates item records, sets where they stand, and lists the item and task fields exposed as
 * properties.
 */
#include "games/farm/save/PlunLandItem.h"

#include "base/Clock.h"
#include "platform/Hash.h"

namespace Korvel::Farm {

// Identity, position, rotation and creation time are not exposed here.
void PlunLandItem::Describe(korvel::Properties<PlunLandItem>& properties) {
    properties.Field("ID", &PlunLandItem::ID);
    properties.Field("Unique", &PlunLandItem::Unique);
    properties.Field("Claimed", &PlunLandItem::Claimed);
}

// Each construction draws a new GUID, even for a record about to be loaded, whose reader then
// overwrites it. The time is set back seven days: an item made on the 10th carries the 3rd.
PlunLandItem::PlunLandItem(std::string id)
    : ID(std::move(id)), InstanceID(korvel::Guid::New().ToString()),
      CreatedTime(korvel::Clock::Current().UtcNow().AddDays(-7)) {
    CreatedTime.kind = korvel::DateTimeKind::Utc;
}

void PlunLandItem::Place(korvel::Vector3 pos, korvel::Vector3 rot) {
    Position = SerialVector3(pos);
    Rotation = SerialVector3(rot);
}

void PlunLandTask::Describe(korvel::Properties<PlunLandTask>& properties) {
    properties.Field("Index", &PlunLandTask::Index);
    properties.Field("Title", &PlunLandTask::Title);
    properties.Field("Text", &PlunLandTask::Text);
    properties.Field("EndingText", &PlunLandTask::EndingText);
    properties.Field("PopupTime", &PlunLandTask::PopupTime);
    properties.Field("PredefinedItemID", &PlunLandTask::PredefinedItemID);
}

} // namespace Korvel::Farm
