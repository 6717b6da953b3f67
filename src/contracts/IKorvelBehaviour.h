#pragma once

#include "base/Event.h"

namespace Korvel {

/// The contract of every behaviour: content behaviours on a content item's object and trigger
/// behaviours on a content parent. A behaviour does nothing until `Init`.
class IKorvelBehaviour {
public:
    virtual ~IKorvelBehaviour() = default;

    /// Raised when the behaviour's action has come to an end (and by some when they are destroyed).
    korvel::Event<> BehaviourDone;

    /// The target under the behaviour's content was lost.
    virtual void OnTrackingLost() = 0;
    /// The target under the behaviour's content was found again.
    virtual void OnTrackingFound() = 0;
    /// Fires the behaviour's action. Launchers call it again each time they fire.
    virtual void Init() = 0;
};

} // namespace Korvel
