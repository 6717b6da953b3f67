#pragma once

#include "engine/scene/Enum.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Korvel {

/// How a content parent's content is anchored.
///   Target      on the recognised target, following it
///   Playground  on a plane found in the AR playground
///   Fullscreen  in front of the camera
///   Gyro        around the user, seen through the gyroscope camera
KORVEL_ENUM(ContentTrackingType, Target = 0, Playground = 1, Fullscreen = 2, Gyro = 3)

/// The gestures that move, turn and scale a content parent.
KORVEL_ENUM(PositionMode, None = 0, Drag = 1)
KORVEL_ENUM(RotationMode, None = 0, Twist = 1, Swipe = 2, Full = 3, SwipeXAxis = 4, SwipeZAxis = 5)
KORVEL_ENUM(ScaleMode, None = 0, Pinch = 1)

/// The content controller's record of one content object it created.
struct InstantiatedObject {
    InstantiatedObject(korvel::GameObject* go, std::string uniqueTriggerId)
        : UniqueTriggerID(std::move(uniqueTriggerId)), GO(go) {}

    /// The main trigger of the content parent the object was created for (also for a sub-trigger's
    /// content).
    std::string UniqueTriggerID;
    /// Reads as empty once the object is destroyed, by the controller or by anyone else.
    korvel::Handle<korvel::GameObject> GO;
    /// False until the object's view has loaded.
    bool isLoaded = false;
};

} // namespace Korvel
