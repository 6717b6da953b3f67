#pragma once

#include "engine/scene/Handle.h"
#include "views/AbstractView.h"

#include <string>

namespace korvel {
class GltfModel;
}

namespace Korvel {

/// A glTF model downloaded from the content's first address and built under the view's object.
/// A model that does not load is replaced by a cube, the reason goes to the log, and the view
/// still counts as loaded. Pausing stops the model's particle effects from emitting.
class AssetModel final : public AbstractView {
public:
    std::string AssetUrl;

    void SetProperties() override;
    void LoadContent() override;
    void Pause() override;
    void Resume() override;
    void UpdateShader() override;

private:
    void gltfLoaded(korvel::GltfModel& asset, bool success);
    void assetLoadFailed(const std::string& reason);
    void setEmission(bool on);

    korvel::Handle<korvel::GltfModel> gltf;
};

} // namespace Korvel
