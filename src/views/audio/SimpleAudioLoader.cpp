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

/// The first clip with samples that `bytes` decode to, trying the encodings from `first` on in
/// their order; null when none does. One answer serves every encoding, so a sound is fetched
/// once however late its encoding comes in the list. Safe on any thread.
std::shared_ptr<AudioClip> DecodeClip(const std::shared_ptr<const std::string>& bytes,
                                      const std::string& source, std::size_t first) {
    for (std::size_t i = first; i < SimpleAudioLoader::supportedTypes.size(); ++i) {
        auto decoded = AudioClip::Decode(bytes, source, SimpleAudioLoader::supportedTypes[i]);
        if (decoded && (*decoded)->Samples() > 0) {
            return *decoded;
        }
    }
    return nullptr;
}

} // namespace

void SimpleAudioLoader::LoadAudioClipFromURL(const std::string& URL) {
    StartTask(loadAudioClip(URL, 0));
}

Task SimpleAudioLoader::loadAudioClip(std::string URL, std::size_t encoding) {
    const auto offline = MediaAddress::OfflineCopyPath(URL);
    if (offline || !MediaAddress::IsWebAddress(URL)) {
        // Answers arrive on a later frame, also when there is nothing to fetch. A download's
        // does anyway, so it is asked for at once.
        auto first = NextFrame();
        co_await first;
    }

    std::string bytes;
    bool networkError = false;
    std::string failure;
    if (offline) {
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
        // The progress is read at every stage until the answer is in.
        auto answered = WaitForDelivery([this, transfer] {
            if (DownloadProgress < 1) {
                DownloadProgress = transfer->DownloadProgress();
            }
            return transfer->IsDone();
        });
        co_await answered;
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

    if (bytes.empty()) {
        // An error status: the next encoding asks again.
        if (encoding + 1 < supportedTypes.size()) {
            StartTask(loadAudioClip(URL, encoding + 1));
        } else {
            AudioClipLoaded.Raise(nullptr);
        }
        co_return;
    }
    const auto body = std::make_shared<const std::string>(std::move(bytes));
    std::shared_ptr<AudioClip> clip;
    if (AssetSystem* assets = AssetSystem::Current()) {
        auto result = std::make_shared<std::optional<std::shared_ptr<AudioClip>>>();
        assets->Run<std::shared_ptr<AudioClip>>(
            this, [body, URL, encoding] { return DecodeClip(body, URL, encoding); },
            [result](std::shared_ptr<AudioClip> done) { *result = std::move(done); });
        auto decodedOnWorker = WaitForDelivery([result] { return result->has_value(); });
        co_await decodedOnWorker;
        clip = **result;
    } else {
        clip = DecodeClip(body, URL, encoding);
    }
    AudioClipLoaded.Raise(clip);
}

} // namespace Korvel
