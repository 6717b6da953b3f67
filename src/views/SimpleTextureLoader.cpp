#include "views/SimpleTextureLoader.h"

#include "base/Log.h"
#include "core/content/ContentParent.h"
#include "engine/assets/AssetSystem.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Scene.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "services/storage/LocalStorage.h"
#include "views/MediaAddress.h"
#include "widgets/LoaderAnimation.h"

#include <algorithm>
#include <optional>

namespace Korvel {

using namespace korvel;

namespace {

/// A content picture's texture: only drawn, so its pixels are freed once the GPU has them.
std::shared_ptr<Texture2D> ShownPicture(const Image& picture) {
    auto texture = Texture2D::FromImage(picture);
    texture->Apply(true, true);
    return texture;
}

/// The poll runs on the texture loader's object, so it also ends with it.
Task checkDownloadProgress(Handle<SimpleTextureLoader> textureLoader, Handle<LoaderAnimation> la) {
    while (true) {
        auto pause = WaitSeconds(0.05);
        co_await pause;
        if (!textureLoader || !la) {
            co_return;
        }
        if (textureLoader->DownloadProgress < 1) {
            la->UpdateProgress(textureLoader->DownloadProgress);
        }
    }
}

} // namespace

SimpleTextureLoader* SimpleTextureLoader::Create(const std::string& name) {
    return Scene::Current().CreateObject(name)->AddComponent<SimpleTextureLoader>();
}

void SimpleTextureLoader::Start(const Handle<SimpleTextureLoader>& slot, const std::string& url,
                                const Component& view) {
    LoadTextureFromURL(url);
    // A cached picture has already ended the load, and this loader is on its way out.
    const ContentParent* parent = view.gameObject().GetComponentInParent<ContentParent>();
    if (slot && parent && parent->Loader) {
        ReportProgressTo(parent->Loader.Get());
    }
}

void SimpleTextureLoader::ReportProgressTo(LoaderAnimation* loader) {
    StartTask(checkDownloadProgress(Handle<SimpleTextureLoader>(this), Handle<LoaderAnimation>(loader)));
}

void SimpleTextureLoader::LoadTextureFromURL(const std::string& URL) {
    if (URL.empty()) {
        Answer(nullptr);
        return;
    }
    if (!MediaAddress::IsWebAddress(URL) && !MediaAddress::OfflineCopyPath(URL)) {
        Log::Warning("Image not loaded: {} is no web address", URL);
        Answer(nullptr);
        return;
    }
    if (const std::shared_ptr<Image> cached = LocalStorage::LoadImageFromCache(URL)) {
        Log::Info("Using cached version of image @\u00a0{}", URL);
        Answer(ShownPicture(*cached));
        return;
    }
    Log::Info("Downloading a version of image @\u00a0{}", URL);
    StartTask(LoadTexture(URL));
}

namespace {

/// A decoded picture and its texture (made without the GPU, which takes it when first drawn), or
/// why there is none.
struct Decoded {
    std::string failure;
    std::shared_ptr<Image> picture;
    std::shared_ptr<Texture2D> texture;
};

/// Safe on any thread. The decoded picture is kept only when `keepPicture` (for a cache written at
/// once); otherwise it goes as soon as the texture has its pixels.
Decoded Decode(const std::string& bytes, const std::string& source, bool keepPicture) {
    auto image = ImageCodec::Decode(bytes, source);
    if (!image) {
        return {image.Error(), nullptr, nullptr};
    }
    auto picture = std::make_shared<Image>(std::move(*image));
    auto texture = ShownPicture(*picture);
    if (!keepPicture) {
        picture.reset();
    }
    return {"", std::move(picture), std::move(texture)};
}

} // namespace

Task SimpleTextureLoader::LoadTexture(std::string URL) {
    std::string bytes;
    std::string failure;
    if (const auto offline = MediaAddress::OfflineCopyPath(URL)) {
        auto read = Files::ReadBytes(*offline);
        if (read) {
            bytes.assign(read->begin(), read->end());
        } else {
            failure = read.Error();
        }
    } else {
        HttpRequest request;
        request.url = URL;
        const std::shared_ptr<HttpTransfer> transfer = Http::Send(std::move(request));
        // The progress is read at every stage until the answer is in.
        auto answered = WaitForDelivery([this, transfer] {
            DownloadProgress = std::min(transfer->DownloadProgress(), 0.99f);
            return transfer->IsDone();
        });
        co_await answered;
        const HttpResponse& response = transfer->Response();
        if (response.Succeeded()) {
            bytes = response.body;
        } else {
            failure = response.ErrorText();
        }
    }

    // Kept for the cache's copy, which is made from them later.
    const auto body = std::make_shared<const std::string>(std::move(bytes));
    Decoded decoded{failure, nullptr, nullptr};
    if (failure.empty()) {
        if (AssetSystem* assets = AssetSystem::Current()) {
            auto result = std::make_shared<std::optional<Decoded>>();
            assets->Run<Decoded>(
                this, [body, URL] { return Decode(*body, URL, false); },
                [result](Decoded done) { *result = std::move(done); });
            auto decodedOnWorker = WaitForDelivery([result] { return result->has_value(); });
            co_await decodedOnWorker;
            decoded = std::move(**result);
        } else {
            decoded = Decode(*body, URL, true);
        }
    }
    if (!decoded.failure.empty()) {
        // Nothing is cached, so the next load of the address tries again.
        Log::Warning("Image download failed: {}: {}", URL, decoded.failure);
        Answer(nullptr);
        co_return;
    }
    if (AssetSystem* assets = AssetSystem::Current()) {
        Answer(decoded.texture);
        // Encoding a large picture takes far longer than a frame: it is encoded on a worker and
        // stored when done, whether or not this loader still exists then. In the background, so
        // that the next pictures' decoding does not wait for it; the copies waiting their turn
        // hold the downloaded bytes, not the far larger decoded pixels.
        assets->RunInBackground<Result<std::string>>(
            nullptr,
            [body, URL]() -> Result<std::string> {
                auto picture = ImageCodec::Decode(*body, URL);
                if (!picture) {
                    return Failure{picture.Error()};
                }
                return ImageCodec::EncodePng(*picture);
            },
            [URL](Result<std::string> png) {
                if (png) {
                    LocalStorage::SaveEncodedImageToCache(*png, URL);
                } else {
                    Log::Warning("Image not cached: {}: {}", URL, png.Error());
                }
            });
    } else {
        // Cached first: whoever receives the picture may destroy this loader at once.
        LocalStorage::SaveImageToCache(*decoded.picture, URL);
        Answer(decoded.texture);
    }
}

void SimpleTextureLoader::Answer(const std::shared_ptr<Texture2D>& texture) {
    if (TextureLoaded.HasListeners()) {
        TextureLoaded.Raise(texture);
    }
}

} // namespace Korvel
