#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <string>

namespace Korvel {

/// Hands a capture file or a text to the system's share chooser.
class ShareMediaHelper final : public korvel::Component {
public:
    static void Describe(korvel::Properties<ShareMediaHelper>&) {}

    /// Raised with true as soon as a text's chooser has opened, with false when it could not open.
    /// Every listener hears every text share. Per engine.
    static korvel::Event<bool>& ShareCompleted();

    /// Shares the file at `path` (a video or a picture), with `extraText` when it is not empty.
    void ShareMedia(const std::string& path, bool isVideo, const std::string& extraText);
    /// Shares a text; an empty one does nothing.
    void ShareText(const std::string& text);
};

} // namespace Korvel
