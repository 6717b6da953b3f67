#include "views/audio/SimpleAudioLoader.h"

#include "base/Log.h"
#include "engine/assets/AssetSystem.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "views/MediaAddress.h"

#include <optional>

namespace Korvel {

using namespace korvel;

namespace {

/// The clip, or why there is none. Safe on any thread.
Result<std::shared_ptr<AudioClip>> DecodeClip(const std::string& bytes, const std::string& source,
                                              AudioEncoding encoding) {
    return AudioClip::Decode(bytes, source, encoding);
}

} // namespace

void SimpleAudioLoader::LoadAudioClipFromURL(const std::string& URL) {
    StartTask(loadAudioClip(URL, 0));
}

Task SimpleAudioLoader::loadAudioClip(std::string URL, std::size_t encoding) {
    // Answers arrive on a later frame, also when there is nothing to fetch.
    auto first = NextFrame();
    co_await first;

    std::string bytes;
    bool networkError = false;
    std::string failure;
    if (const auto offline = MediaAddress::OfflineCopyPath(URL)) {
        auto read = Files::ReadBytes(*offline);
        if (read) {
            bytes.assign(read->begin(), read->end());
        } else {
            networkError = true;
            failure = read.Error();
        }
    } else if (!MediaAddress::IsWebAddress(URL)) {
        networkError = true;
        failure = URL.empty() ? "no address" : URL + " is no web address";
    } else {
        HttpRequest request;
        request.url = URL;
        std::shared_ptr<HttpTransfer> transfer = Http::Send(std::move(request));
        while (!transfer->IsDone()) {
            if (DownloadProgress < 1) {
                DownloadProgress = transfer->DownloadProgress();
            }
            auto frameEnd = EndOfFrame();
            co_await frameEnd;
        }
        const HttpResponse& response = transfer->Response();
        networkError = response.IsNetworkError();
        failure = networkError ? response.error : "";
        // An error status moves on to the next encoding, as any answer without a clip does.
        if (response.Succeeded()) {
            bytes = response.body;
        }
    }
    DownloadProgress = 1;
    if (networkError) {
        Log::Error("Audio download failed: {}: {}", URL, failure);
        AudioClipLoaded.Raise(nullptr);
        co_return;
    }

    std::shared_ptr<AudioClip> clip;
    if (!bytes.empty()) {
        const auto body = std::make_shared<const std::string>(std::move(bytes));
        const AudioEncoding type = supportedTypes[encoding];
        if (AssetSystem* assets = AssetSystem::Current()) {
            auto result = std::make_shared<std::optional<std::shared_ptr<AudioClip>>>();
            assets->Run<std::shared_ptr<AudioClip>>(
                this,
                [body, URL, type] {
                    auto decoded = DecodeClip(*body, URL, type);
                    return decoded ? *decoded : nullptr;
                },
                [result](std::shared_ptr<AudioClip> done) { *result = std::move(done); });
            auto decodedOnWorker = WaitUntil([result] { return result->has_value(); });
            co_await decodedOnWorker;
            clip = **result;
        } else if (auto decoded = DecodeClip(*body, URL, type)) {
            clip = *decoded;
        }
    }
    if (clip && clip->Samples() > 0) {
        AudioClipLoaded.Raise(clip);
    } else if (encoding + 1 < supportedTypes.size()) {
        StartTask(loadAudioClip(URL, encoding + 1));
    } else {
        AudioClipLoaded.Raise(nullptr);
    }
}

} // namespace Korvel
