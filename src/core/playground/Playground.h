#pragma once

#include "base/Event.h"
#include "engine/ar/ArTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Korvel {

class ContentParent;
class PlaygroundObjectPlacement;
class PlaygroundPlaneController;

/// The root of the playground template: the AR plane framework's session, in which content is
/// put on a detected floor or table instead of a print. It relays the events of its placement and
/// plane-controller children and keeps their last values, so that the hints, the planes' look and
/// the content controller read one object.
class Playground final : public korvel::Component {
public:
    /// A plane is (true) or is no longer (false) under the screen centre.
    korvel::Event<bool> PlaneDetected;
    /// True when a content parent starts waiting for placement, false when it has been placed or
    /// cancelled.
    korvel::Event<bool> PlacingObject;
    /// Raised by SetContentLoading.
    korvel::Event<bool> ContentLoadingChanged;
    /// Once a frame with a plane under the screen centre: the nearest hit, +Y the plane's normal.
    korvel::Event<const korvel::ArPose&> GotPlanePose;

    bool IsPlacingObject = false;
    bool IsPlaneDetected = false;
    bool IsContentLoading = false;

    /// Hands a content parent to the placement (replacing one still waiting); a given one counts as
    /// loading unless `isLoaded`.
    void PlaceContentParent(ContentParent* contentParent, bool isLoaded);
    void SetContentLoading(bool loading);
    /// Removes the content parent still waiting for placement, if any; with `only`, just when that
    /// one is waiting.
    void CancelPlacement(const ContentParent* only = nullptr);

protected:
    void OnCreate() override;

private:
    korvel::Handle<PlaygroundObjectPlacement> objectPlacement;
    korvel::Handle<PlaygroundPlaneController> planeController;
};

} // namespace Korvel
