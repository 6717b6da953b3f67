/*
 * Puts a picture on the object's renderer and shapes the quad to suit it. The fixed pictures reset
 * the scale to one, while a downloaded one goes through setTexture, which scales by its
 * proportions. Both ways end in show, which enables the renderer that OnStart switched off and
 * swaps the material's main texture.
 */
#include "core/tracking/TriggerView.h"

#include "base/Log.h"
#include "engine/assets/PictureDownload.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "platform/Image.h"

namespace Korvel {

void TriggerView::Describe(korvel::Properties<TriggerView>& properties) {
    properties.Field("PREPARING_CONTENT_TEXTURE", &TriggerView::PREPARING_CONTENT_TEXTURE);
    properties.Field("INVALID_TARGET_TEXTURE", &TriggerView::INVALID_TARGET_TEXTURE);
    properties.Field("CLOUDMARK", &TriggerView::CLOUDMARK);
}

void TriggerView::OnStart() {
    if (auto* renderer = GetComponent<korvel::Renderer>()) {
        renderer->SetEnabled(false);
    }
}

void TriggerView::LoadTexture(const std::string& url) {
    transform().SetLocalScale({1, 1, 1});
    show(url.empty() ? INVALID_TARGET_TEXTURE : PREPARING_CONTENT_TEXTURE);
}

void TriggerView::SetAsCloudmark() {
    transform().SetLocalScale({1, 1, 1});
    show(CLOUDMARK);
}

void TriggerView::LoadTextureFromUrl(const std::string& url) {
    StartTask(download(url));
}

void TriggerView::setTexture(const std::shared_ptr<korvel::Texture>& texture) {
    // The height is the divisor below; a texture without one leaves the view unchanged.
    if (!texture || texture->Height() <= 0) {
        return;
    }
    // A 400 by 200 picture has aspect 2 and is scaled to 1 by 0.5; one of 200 by 400 has aspect
    // 0.5 and becomes 0.5 by 1.
    const float aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    // The longer side spans one unit.
    transform().SetLocalScale(aspect < 1 ? korvel::Vector3(aspect, 1, 1) : korvel::Vector3(1, 1 / aspect, 1));
    show(texture);
}

void TriggerView::show(const std::shared_ptr<korvel::Texture>& texture) {
    auto* renderer = GetComponent<korvel::Renderer>();
    if (!renderer) {
        return;
    }
    renderer->SetEnabled(true);
    if (std::shared_ptr<korvel::Material> material = renderer->GetMaterial()) {
        material->SetMainTexture(texture);
    }
}

korvel::Task TriggerView::download(std::string url) {
    // Starts out as a failure, so a download that never fills it in counts as failed.
    korvel::Result<korvel::Image> picture = korvel::Failure{};
    auto downloaded = korvel::DownloadPicture(this, url, picture);
    co_await downloaded;
    if (!picture) {
        korvel::Log::Warning("The target's picture did not come: {}", picture.Error());
        co_return;
    }
    setTexture(korvel::Texture2D::FromImage(*picture));
}

} // namespace Korvel
