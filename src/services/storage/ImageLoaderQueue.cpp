/*
 * Downloads pictures one at a time and announces each through ImageLoaded. A caller first tries
 * CheckDownloadedSprite and, on null, queues the address with AddUrlToQueue. StartNextDownload
 * takes the front address and starts Download, which calls it again when done, so the chain runs
 * until the queue is empty. isLoading is what keeps a second chain from starting.
 */
#include "services/storage/ImageLoaderQueue.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/PictureDownload.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Resources.h"
#include "services/storage/LocalStorage.h"

#include <algorithm>

namespace Korvel {
namespace {
struct QueueInstance {
    korvel::Handle<ImageLoaderQueue> queue;
};
} // namespace

ImageLoaderQueue* ImageLoaderQueue::Instance() {
    return korvel::Static<QueueInstance>().queue.Get();
}

void ImageLoaderQueue::OnStart() {
    // A queue that starts later takes the place of the earlier one.
    korvel::Static<QueueInstance>().queue = this;
}

// Starts no download itself. A miss is not remembered, so each further call for that address looks
// in the media cache again.
ImageLoaderQueue::Sprite ImageLoaderQueue::CheckDownloadedSprite(const std::string& url) {
    if (const auto found = downloadedImages.find(url); found != downloadedImages.end()) {
        return found->second;
    }
    if (auto cached = LocalStorage::LoadImageFromCache(url)) {
        Sprite sprite = std::move(cached);
        downloadedImages.emplace(url, sprite);
        return sprite;
    }
    return nullptr;
}

void ImageLoaderQueue::AddUrlToQueue(const std::string& url) {
    if (std::find(imageUrlQueue.begin(), imageUrlQueue.end(), url) != imageUrlQueue.end()) {
        return;
    }
    imageUrlQueue.push_back(url);
    StartNextDownload();
}

void ImageLoaderQueue::StartNextDownload() {
    if (imageUrlQueue.empty() || isLoading) {
        return;
    }
    isLoading = true;
    // The address leaves the queue before its download starts, so WaitingCount leaves out the
    // running one.
    std::string url = std::move(imageUrlQueue.front());
    imageUrlQueue.pop_front();
    StartTask(Download(std::move(url)));
}

ImageLoaderQueue::Sprite ImageLoaderQueue::FailedSprite() {
    if (!failedSprite) {
        auto bytes = korvel::Resources::ReadBytes(UIFailedImageLoad, {".png"});
        auto image = bytes ? korvel::ImageCodec::Decode(*bytes, UIFailedImageLoad)
                           : korvel::Result<korvel::Image>(korvel::Failure{bytes.Error()});
        if (image) {
            failedSprite = std::make_shared<korvel::Image>(std::move(*image));
        } else {
            korvel::Log::Warning("Failed-download icon not loaded: {}", image.Error());
            auto grey = std::make_shared<korvel::Image>();
            grey->width = 2;
            grey->height = 2;
            grey->pixels.assign(2 * 2 * 4, 128);
            failedSprite = std::move(grey);
        }
    }
    return failedSprite;
}

korvel::Task ImageLoaderQueue::Download(std::string url) {
    // Starts as a failure, so a download that sets nothing is handled as failed.
    korvel::Result<korvel::Image> image = korvel::Failure{};
    auto downloaded = korvel::DownloadPicture(this, url, image);
    co_await downloaded;
    if (!image) {
        korvel::Log::Warning("Image download failed: {}", image.Error());
        ImageLoaded.Raise(url, FailedSprite());
    } else {
        Sprite sprite = std::make_shared<korvel::Image>(std::move(*image));
        if (korvel::AssetSystem* assets = korvel::AssetSystem::Current()) {
            // Encoding for the cache takes longer than decoding, and writing it waits on the disk:
            // both in the background, never on the main thread, which only evicts when over.
            if (const auto file = LocalStorage::CachedImageFile(url)) {
                using Written = std::optional<LocalStorage::CacheWrite>;
                // The task shares ownership of the sprite and copies the file path, as both must
                // outlive this scope. An encoding failure gives nullopt, and the finishing step is
                // then skipped.
                assets->RunInBackground<Written>(
                    this,
                    [sprite, file = *file]() -> Written {
                        auto png = korvel::ImageCodec::EncodePng(*sprite);
                        if (!png) {
                            return std::nullopt;
                        }
                        return LocalStorage::WriteCachedImage(file, *png);
                    },
                    [](Written written) {
                        if (written) {
                            LocalStorage::FinishCacheWrite(*written);
                        }
                    });
            }
        } else {
            LocalStorage::SaveImageToCache(*sprite, url);
        }
        // Stored before the event, so a listener that calls CheckDownloadedSprite finds the
        // picture. isLoading is still true during the event, so an address added by a listener
        // only waits.
        downloadedImages.emplace(url, sprite);
        ImageLoaded.Raise(url, sprite);
    }
    isLoading = false;
    auto frameEnd = korvel::EndOfFrame();
    co_await frameEnd;
    // An address added during the wait may already have started a download; StartNextDownload then
    // sees isLoading and returns.
    StartNextDownload();
}

} // namespace Korvel
