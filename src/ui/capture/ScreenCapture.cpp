/*
 * Grabs screen contents into textures in two ways, each answered by an event rather than a return
 * value. The fullscreen way is a task that spans several frames and switches lens flares off
 * meanwhile. The target way places an object before the camera, sets a flag, and lets the camera's
 * Rendered event call GrabTarget, which reads the pixels once per request.
 */
#include "ui/capture/ScreenCapture.h"

#include "base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/LensFlare.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "platform/Image.h"
#include "platform/phone/Screen.h"

#include <glm/geometric.hpp>

#include <vector>

namespace Korvel {

void ScreenCapture::ScreenCaptureFullscreen() {
    StartTask(CaptureFullscreen());
}

korvel::Task ScreenCapture::CaptureFullscreen() {
    std::vector<korvel::Handle<korvel::LensFlare>> flares;
    for (korvel::LensFlare* flare : GetScene().FindObjectsOfType<korvel::LensFlare>()) {
        // Only flares that were on are remembered, so those already off stay off after the
        // capture.
        if (flare->Enabled()) {
            flare->SetEnabled(false);
            flares.emplace_back(flare);
        }
    }
    // Two frames are drawn without the hidden controls and the flares.
    co_await korvel::EndOfFrame();
    co_await korvel::EndOfFrame();
    std::shared_ptr<korvel::Texture2D> texture;
    if (korvel::RenderSystem* renderer = korvel::RenderSystem::Current()) {
        texture = korvel::Texture2D::FromImage(renderer->Screenshot(), false);
    } else {
        korvel::Log::Error("A screen capture: nothing draws the screen");
    }
    co_await korvel::EndOfFrame();
    for (const auto& flare : flares) {
        // A flare may have been destroyed during the awaited frames, which leaves its handle
        // empty.
        if (flare) {
            flare->SetEnabled(true);
        }
    }
    // Without a render system there is no picture and no event, yet the flares are back on by now.
    if (texture) {
        FullscreenCaptured.Raise(texture);
    }
}

void ScreenCapture::ScreenCaptureTarget(korvel::GameObject& target) {
    korvel::Transform& placed = target.transform();
    placed.SetParent(&transform());
    // The scale is reset before measuring because the world bounds depend on it.
    placed.SetLocalScale(korvel::Vector3(1));
    const std::vector<korvel::Renderer*> renderers = target.GetComponentsInChildren<korvel::Renderer>();
    if (!renderers.empty()) {
        korvel::Bounds bounds = renderers.front()->WorldBounds();
        for (const korvel::Renderer* renderer : renderers) {
            bounds.Encapsulate(renderer->WorldBounds());
        }
        const float halfDiagonal = glm::length(bounds.extents);
        // A renderer without extent leaves the target as it is rather than scaling it to infinity.
        if (halfDiagonal > 0) {
            // Extents of (1, 2, 2) have length 3, so the scale is 1/3 and the half diagonal
            // becomes 1.
            const float scale = 1 / halfDiagonal;
            placed.SetLocalScale(korvel::Vector3(scale));
            placed.SetLocalPosition({bounds.center.x * scale, -bounds.center.y * scale, 1.5f});
        }
    }
    grabOnNextPostRender = true;
    korvel::Camera* camera = GetComponent<korvel::Camera>();
    if (!camera) {
        korvel::Log::Error("A target capture: {} has no camera", gameObject().Name());
        return;
    }
    // One subscription serves later requests as well; the grab flag decides whether a drawing is
    // read.
    if (!listeningToCamera) {
        listeningToCamera = true;
        camera->Rendered.Subscribe(this, [this](korvel::Camera&) { GrabTarget(); });
    }
}

void ScreenCapture::GrabTarget() {
    if (!grabOnNextPostRender) {
        return;
    }
    const int width = korvel::Screen::Width();
    const int height = korvel::Screen::Height();
    const bool portrait = width < height;
    // On a 1080 x 1920 screen the side is 1080 and the square starts at y = (1920 - 1080) / 2 =
    // 420.
    const int side = portrait ? width : height;
    auto texture = std::make_shared<korvel::Texture2D>(side, side, korvel::TextureFormat::RGB24, false);
    const korvel::Rect square = portrait
                                    ? korvel::Rect{0, static_cast<float>((height - width) / 2),
                                                   static_cast<float>(width), static_cast<float>(width)}
                                    : korvel::Rect{static_cast<float>((width - height) / 2), 0,
                                                   static_cast<float>(height), static_cast<float>(height)};
    texture->ReadPixels(square, 0, 0, false);
    texture->Apply(false);
    // Cleared before raising, so a listener can request the next capture from within the event.
    grabOnNextPostRender = false;
    TargetCaptured.Raise(texture);
}

} // namespace Korvel
