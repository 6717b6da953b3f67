#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"
#include "ui/capture/MediaViewData.h"

namespace Korvel {

/// One large picture of the capture viewer.
class MediaPreviewElement final : public korvel::Component {
public:
    static void Describe(korvel::Properties<MediaPreviewElement>&) {}

    MediaRecord Data;
};

} // namespace Korvel
