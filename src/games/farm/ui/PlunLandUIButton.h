#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

namespace Korvel::Farm {

KORVEL_ENUM(PlunLandActionType, None = 0, OpenInventory = 1, CloseInventory = 2, OpenPlunLand = 3,
            TaskDoneYes = 4, TaskDoneNo = 5, DeleteSave = 6, ReplayTask = 7, ToggleInfo = 8, InfoLink = 9)

/// A button of the farm's own, with an action code that the farm's panels act on (apart from the
/// app's button actions).
class PlunLandUIButton final : public korvel::Component {
public:
    using ActionType = PlunLandActionType;

    static void Describe(korvel::Properties<PlunLandUIButton>& properties);

    korvel::Event<ActionType> OnClick;
    ActionType actionType = ActionType::None;

private:
    void OnStart() override;
};

} // namespace Korvel::Farm
