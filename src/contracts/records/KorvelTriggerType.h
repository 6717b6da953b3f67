#pragma once

#include "engine/scene/Enum.h"

namespace Korvel {

/// The kinds of trigger a stored record can point at; the names equal the trigger class names.
KORVEL_ENUM(KorvelTriggerType, Addressable = 0, CloudImage = 1, CloudMark = 2, CloudFrustum = 3)

} // namespace Korvel
