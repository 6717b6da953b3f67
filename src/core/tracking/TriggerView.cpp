#include "core/tracking/TriggerView.h"

#include "base/Log.h"
#include "engine/assets/AssetSystem.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "platform/Http.h"
#include "platform/Image.h"

#include <optional>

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
    if (!texture || texture->Height() <= 0) {
        return;
    }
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
    korvel::HttpRequest request;
    request.url = url;
    const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
    auto answered = korvel::WaitUntil([transfer] { return transfer->IsDone(); });
    co_await answered;
    if (!transfer->Response().Succeeded()) {
        korvel::Log::Warning("The target's picture {} did not come", url);
        co_return;
    }
    // Decoding takes tens of milliseconds: a worker does it when there is one.
    using Decoded = korvel::Result<korvel::Image>;
    auto decoded = std::make_shared<std::optional<Decoded>>();
    if (korvel::AssetSystem* assets = korvel::AssetSystem::Current()) {
        assets->Run<Decoded>(
            this, [transfer, url] { return korvel::ImageCodec::Decode(transfer->Response().body, url); },
            [decoded](Decoded image) { *decoded = std::move(image); });
        auto done = korvel::WaitUntil([decoded] { return decoded->has_value(); });
        co_await done;
    } else {
        *decoded = korvel::ImageCodec::Decode(transfer->Response().body, url);
    }
    if (!**decoded) {
        korvel::Log::Warning("The target's picture: {}", (*decoded)->Error());
        co_return;
    }
    setTexture(korvel::Texture2D::FromImage(***decoded));
}

} // namespace Korvel
