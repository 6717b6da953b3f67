#include "ui/capture/ScreenCapture.h"

#include "base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/components/LensFlare.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "platform/Image.h"

#include <vector>

namespace Korvel {

void ScreenCapture::ScreenCaptureFullscreen() {
    StartTask(CaptureFullscreen());
}

korvel::Task ScreenCapture::CaptureFullscreen() {
    std::vector<korvel::Handle<korvel::LensFlare>> flares;
    for (korvel::LensFlare* flare : GetScene().FindObjectsOfType<korvel::LensFlare>()) {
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
        if (flare) {
            flare->SetEnabled(true);
        }
    }
    if (texture) {
        FullscreenCaptured.Raise(texture);
    }
}

} // namespace Korvel
