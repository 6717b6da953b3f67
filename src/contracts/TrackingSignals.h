#pragma once

#include "base/Event.h"

namespace korvel {
class Component;
}

namespace Korvel {

/// Raised by the extended-tracking trigger behaviour: true when one starts, false when one goes.
/// The content controller switches device tracking with it.
korvel::Event<bool>& ExtendedTrackingSet();

/// Raised by the full-screen behaviour: true when its content is shown full-screen, false when it
/// leaves; the sender is the behaviour on the content object.
korvel::Event<bool, korvel::Component&>& FullscreenStateChanged();

} // namespace Korvel
