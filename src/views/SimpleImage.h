#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "views/AbstractView.h"

#include <memory>
#include <string>

namespace korvel {
class Texture2D;
}

namespace Korvel {

class SimpleTextureLoader;

/// A picture on a flat quad lying on the target (the object's XZ plane, +Z its top edge, seen
/// from +Y). Without a usable scale of its own, the quad takes the picture's aspect ratio in X.
/// A picture that does not arrive gives the content-error notice, no quad, and a loaded view.
class SimpleImage final : public AbstractView {
public:
    std::string ImageUrl;

    void SetProperties() override;
    void LoadContent() override;
    void ResetTransform() override;
    void ResetShader() override;
    void SetEditMode(bool isOn) override;

protected:
    void OnDestroy() override;

private:
    void GotTexture(const std::shared_ptr<korvel::Texture2D>& texture);
    void CreateDisplayMesh(int textureWidth, int textureHeight);
    /// Zero or negative.
    static bool aboutZero(float value);
    korvel::Task UpdateQueue();

    korvel::Handle<SimpleTextureLoader> textureLoader;
};

} // namespace Korvel
