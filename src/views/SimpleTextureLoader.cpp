#include "views/SimpleTextureLoader.h"

#include "base/Log.h"
#include "engine/assets/AssetSystem.h"
#include "engine/render/resources/Texture.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "services/storage/LocalStorage.h"
#include "views/MediaAddress.h"

#include <algorithm>
#include <optional>

namespace Korvel {

using namespace korvel;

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
        Answer(Texture2D::FromImage(*cached));
        return;
    }
    Log::Info("Downloading a version of image @\u00a0{}", URL);
    StartTask(LoadTexture(URL));
}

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
        while (!transfer->IsDone()) {
            auto frameEnd = EndOfFrame();
            co_await frameEnd;
            DownloadProgress = std::min(transfer->DownloadProgress(), 0.99f);
        }
        const HttpResponse& response = transfer->Response();
        if (response.Succeeded()) {
            bytes = response.body;
        } else {
            failure = response.IsNetworkError() ? response.error : "HTTP " + std::to_string(response.status);
        }
    }

    std::optional<Result<Image>> decoded;
    if (failure.empty()) {
        if (AssetSystem* assets = AssetSystem::Current()) {
            auto result = std::make_shared<std::optional<Result<Image>>>();
            assets->Run<Result<Image>>(
                this, [bytes = std::move(bytes), URL] { return ImageCodec::Decode(bytes, URL); },
                [result](Result<Image> image) { *result = std::move(image); });
            auto decodedOnWorker = WaitUntil([result] { return result->has_value(); });
            co_await decodedOnWorker;
            decoded = std::move(*result);
        } else {
            decoded = ImageCodec::Decode(bytes, URL);
        }
        if (!*decoded) {
            failure = decoded->Error();
        }
    }
    if (!failure.empty()) {
        // Nothing is cached, so the next load of the address tries again.
        Log::Warning("Image download failed: {}: {}", URL, failure);
        Answer(nullptr);
        co_return;
    }
    // Cached first: whoever receives the picture may destroy this loader at once.
    LocalStorage::SaveImageToCache(**decoded, URL);
    Answer(Texture2D::FromImage(**decoded));
}

void SimpleTextureLoader::Answer(const std::shared_ptr<Texture2D>& texture) {
    if (TextureLoaded.HasListeners()) {
        TextureLoaded.Raise(texture);
    }
}

} // namespace Korvel
