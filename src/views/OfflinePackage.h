#pragma once

#include "views/AbstractView.h"

namespace Korvel {

/// Content saved for offline use shows nothing of its own: it ends its load at once, so that its
/// behaviours are still created and the next content loads.
class OfflinePackage final : public AbstractView {
public:
    void SetProperties() override { ThumbnailURL.clear(); }
    void LoadContent() override { ContentLoaded(true); }
};

} // namespace Korvel
