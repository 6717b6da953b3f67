#pragma once

#include "contracts/records/MissionData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace korvel {
class GameObject;
class Label;
} // namespace korvel

namespace Korvel {

class PresentationUIImage;

/// One event of a mission on the missions page: its name, description, picture and a tick once
/// it is completed.
class MissionEventUIElement final : public korvel::Component {
public:
    static void Describe(korvel::Properties<MissionEventUIElement>& properties);

    /// The name sits at y -25 above a description, or at -50, centred, without one.
    void SetData(const MissionEventData& data);

    korvel::Handle<korvel::Label> eventName;
    korvel::Handle<korvel::Label> eventDescription;
    korvel::Handle<korvel::GameObject> completedImage;
    korvel::Handle<PresentationUIImage> EventImage;
    MissionEventData Data;
};

} // namespace Korvel
