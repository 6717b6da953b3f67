#pragma once

#include "views/SimpleVideo.h"

namespace Korvel {

/// A 360-degree video on the inside of a sphere around the viewer, always asked for in its best
/// version (the player falls back through the lower ones). The sphere shows from the load on,
/// untextured until the first frame; the video pauses only when asked, not with its object.
class PanoramaVideo final : public SimpleVideo {
public:
    PanoramaVideo();

    void SetProperties() override;
    void UpdateShader() override { AbstractView::UpdateShader(); }
    void ResetShader() override;
    void ResetTransform() override { AbstractView::ResetTransform(); }

protected:
    void OnDisable() override {}
    void buildDisplay() override;
};

} // namespace Korvel
