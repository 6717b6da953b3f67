#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"
#include "platform/Image.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace Korvel {

/// The menu's image downloader: turns addresses into pictures for the dashboard and campaign
/// pages, one download at a time, keeping what it made for the run and the pictures themselves in
/// the media cache. A failed download (no answer, an HTTP error, or a body that is no picture)
/// gives the failed-download icon, which is neither kept nor cached.
class ImageLoaderQueue final : public korvel::Component {
public:
    using Sprite = std::shared_ptr<const korvel::Image>;

    /// The built-in picture shown for a failed download.
    static constexpr const char* UIFailedImageLoad = "Graphics/UI/FailedDownloadIcon";

    /// The queue, once it has started (its first frame).
    static ImageLoaderQueue* Instance();

    /// The picture made this run, else the cached one (kept from now on), else none.
    Sprite CheckDownloadedSprite(const std::string& url);
    /// Queues `url` unless it already waits; starts a download when none runs.
    void AddUrlToQueue(const std::string& url);

    /// Raised once per finished download with its address and picture.
    korvel::Event<const std::string&, const Sprite&> ImageLoaded;

    std::size_t WaitingCount() const { return imageUrlQueue.size(); }
    bool IsLoading() const { return isLoading; }

protected:
    void OnStart() override;

private:
    void StartNextDownload();
    korvel::Task Download(std::string url);
    Sprite FailedSprite();

    std::map<std::string, Sprite> downloadedImages;
    std::deque<std::string> imageUrlQueue;
    bool isLoading = false;
    Sprite failedSprite;
};

} // namespace Korvel
