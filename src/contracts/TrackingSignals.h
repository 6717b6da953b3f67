#pragma once

#include "base/Event.h"

namespace Korvel {

/// Raised by the extended-tracking trigger behaviour: true when one starts, false when one goes.
/// The content controller switches device tracking with it.
korvel::Event<bool>& ExtendedTrackingSet();

} // namespace Korvel
