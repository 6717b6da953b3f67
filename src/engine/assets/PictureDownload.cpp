/*
 * Downloads a picture and decodes it on a worker, or in place when no asset system runs, while the
 * awaiting task is suspended.
 */
#include "engine/assets/PictureDownload.h"

#include "engine/assets/AssetSystem.h"
#include "platform/Http.h"

#include <memory>
#include <optional>

namespace korvel {

Task DownloadPicture(const Mortal* owner, std::string url, Result<Image>& picture) {
    HttpRequest request;
    request.url = url;
    const std::shared_ptr<HttpTransfer> transfer = Http::Send(std::move(request));
    auto answered = WaitUntilDone(transfer);
    co_await answered;
    const HttpResponse& response = transfer->Response();
    if (!response.Succeeded()) {
        picture = Failure{url + ": " + response.ErrorText()};
        co_return;
    }
    AssetSystem* assets = AssetSystem::Current();
    if (!assets) {
        picture = ImageCodec::Decode(response.body, url);
        co_return;
    }
    // The worker's answer may come after this task has ended: it lands in shared state.
    auto decoded = std::make_shared<std::optional<Result<Image>>>();
    // The job holds the transfer, so the response body outlives this task while a worker still
    // reads it.
    assets->Run<Result<Image>>(
        owner, [transfer, url] { return ImageCodec::Decode(transfer->Response().body, url); },
        [decoded](Result<Image> image) { *decoded = std::move(image); });
    auto done = WaitUntil([decoded] { return decoded->has_value(); });
    co_await done;
    // The wait ends only once the optional is filled, so both dereferences are valid: the shared
    // pointer, then the optional.
    picture = std::move(**decoded);
}

} // namespace korvel
