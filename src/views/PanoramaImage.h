#pragma once

#include "engine/scene/Handle.h"
#include "views/AbstractView.h"

#include <memory>
#include <string>

namespace korvel {
class Texture2D;
}

namespace Korvel {

class SimpleTextureLoader;

/// A 360-degree picture around the inside of a sphere, for a camera inside it. The sphere is
/// built in every case: a picture that does not arrive leaves it untextured, with the
/// content-error notice, and the view still ends its load.
class PanoramaImage final : public AbstractView {
public:
    std::string ImageUrl;

    void SetProperties() override;
    void LoadContent() override;
    void ResetShader() override;

protected:
    void OnDestroy() override;

private:
    void GotTexture(const std::shared_ptr<korvel::Texture2D>& texture);
    void CreateDisplayMesh();

    korvel::Handle<SimpleTextureLoader> textureLoader;
};

} // namespace Korvel
