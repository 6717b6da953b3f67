#pragma once

#include "views/SimpleVideo.h"

namespace Korvel {

/// A video from an address outside the campaign's media, played as it stands (no version to fall
/// back to), on the flat video's quad. It loops as a whole or not at all.
class ExternalVideo final : public SimpleVideo {
public:
    ExternalVideo() { finishProgressOnLoad = false; }

    void SetProperties() override;
    void ResetShader() override { AbstractView::ResetShader(); }
    void ResetTransform() override { AbstractView::ResetTransform(); }
};

} // namespace Korvel
