#pragma once

#include "engine/scene/Enum.h"

namespace Korvel {

/// The section of the dashboard a campaign was chosen from (the campaign page's category);
/// analytics sends its name.
KORVEL_ENUM(ContentCategory, Promoted = 0, Featured = 1, Saved = 2)

/// What a captured medium is (the media preview's capture type); analytics sends its name.
KORVEL_ENUM(CaptureType, Photo = 0, Video = 1)

} // namespace Korvel
