#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Task.h"

#include <memory>

namespace korvel {

class Camera;
class RenderTexture;

/// The orthographic camera below a region-capture object: half a second after its first frame it
/// draws its parent's layer, and nothing else, into a texture whose longer side is
/// `TextureResolution` pixels and whose sides keep the ratio of the parent's local X and Z scale.
class RenderTextureCamera final : public Component {
public:
    static void Describe(Properties<RenderTextureCamera>& properties);

    /// The size of the texture for a parent of local scale (sx, sz), longer side `resolution`.
    static Vector2Int TextureSize(float sx, float sz, int resolution);

    /// Pixels along the texture's longer side.
    int TextureResolution = 512;

    /// What the camera draws into; null until it is set up.
    const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return cameraOutputTexture; }
    Vector2Int Resolution() const { return {textureResolutionX, textureResolutionY}; }

private:
    void OnStart() override;
    void OnDestroy() override;
    Task setUp();

    int textureResolutionX = 0;
    int textureResolutionY = 0;
    Handle<Camera> RTCamera;
    std::shared_ptr<RenderTexture> cameraOutputTexture;
};

} // namespace korvel
