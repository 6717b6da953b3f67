#include "engine/ar/capture/RenderTextureCamera.h"

#include "engine/render/components/Camera.h"
#include "engine/render/resources/RenderTexture.h"
#include "engine/scene/GameObject.h"

namespace korvel {

namespace {
/// Long enough for the tracker to have placed the print it looks at.
constexpr float SetUpDelaySeconds = 0.5f;
} // namespace

void RenderTextureCamera::Describe(Properties<RenderTextureCamera>& properties) {
    properties.Field("TextureResolution", &RenderTextureCamera::TextureResolution);
}

Vector2Int RenderTextureCamera::TextureSize(float sx, float sz, int resolution) {
    if (sx >= sz) {
        return {resolution, static_cast<int>((sz * static_cast<float>(resolution)) / sx)};
    }
    return {static_cast<int>((sx * static_cast<float>(resolution)) / sz), resolution};
}

void RenderTextureCamera::OnStart() {
    RTCamera = GetComponent<Camera>();
    if (!RTCamera) {
        RTCamera = gameObject().AddComponent<Camera>();
    }
    RTCamera->Orthographic = true;
    RTCamera->OrthographicSize = 0.5f;
    // Without its texture it would draw onto the screen.
    RTCamera->SetEnabled(false);
    StartTask(setUp());
}

Task RenderTextureCamera::setUp() {
    co_await WaitSeconds(SetUpDelaySeconds);
    Transform* parent = transform().Parent();
    const Vector3 scale = parent ? parent->LocalScale() : Vector3(1);
    const Vector2Int size = TextureSize(scale.x, scale.z, TextureResolution);
    textureResolutionX = std::max(size.x, 1);
    textureResolutionY = std::max(size.y, 1);
    cameraOutputTexture = std::make_shared<RenderTexture>(textureResolutionX, textureResolutionY, 0);
    cameraOutputTexture->SetName("RegionCapture");
    Camera* camera = RTCamera.Get();
    if (!camera) {
        co_return;
    }
    camera->TargetTexture = cameraOutputTexture;
    const int layer = parent ? parent->gameObject().Layer() : gameObject().Layer();
    gameObject().SetLayer(layer);
    camera->CullingMask = 1 << layer;
    camera->SetEnabled(true);
}

void RenderTextureCamera::OnDestroy() {
    if (Camera* camera = RTCamera.Get()) {
        camera->TargetTexture = nullptr;
        camera->SetEnabled(false);
    }
    if (cameraOutputTexture) {
        cameraOutputTexture->Release();
    }
}

} // namespace korvel
