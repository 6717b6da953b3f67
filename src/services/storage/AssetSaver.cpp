/*
 * Runs one offline save as a coroutine on its own scene object. Save writes the records first,
 * then walks the trigger's contents, asking LocalStorage for the target path and DownloadAddress
 * for the source, and waits for one transfer before starting the next. The dataset comes last, and
 * then the object is destroyed, so an instance serves a single SaveAssets call.
 */
#include "services/storage/AssetSaver.h"

#include "base/Log.h"
#include "client/Config.h"
#include "client/models/ContentTypes.h"
#include "engine/scene/Scene.h"
#include "platform/Http.h"
#include "services/ServicesConfig.h"
#include "services/storage/LocalStorage.h"
#include "services/utils/StringTools.h"

#include <filesystem>

namespace Korvel {
namespace {
namespace Models = KorvelLibrary::Models;
namespace Types = KorvelLibrary::Models::ContentTypes;

void DebugLog(const char* text) {
    if (Services().DebugBuild) {
        korvel::Log::Info(text);
    }
}

std::string Text(const Models::String& text) {
    return text.value_or("");
}

} // namespace

// The content's concrete type picks the address. A type not handled here falls through to "",
// which Save takes as nothing to fetch.
std::string AssetSaver::DownloadAddress(const Models::Content& content) {
    if (const auto* bundle = dynamic_cast<const Types::AssetBundle*>(&content)) {
        for (const auto& device : Models::Present(bundle->DeviceUrls)) {
            // Only the entry for the running environment counts; without one the answer is ""
            // rather than another device's bundle.
            if (device->Device == Config::Environment) {
                return Text(device->Url);
            }
        }
        return "";
    }
    if (const auto* model = dynamic_cast<const Types::AssetModel*>(&content)) {
        for (const auto& asset : Models::Present(model->AssetUrls)) {
            // Returns in the first pass, so the first asset listed is the one saved.
            return Text(asset->Url);
        }
        return "";
    }
    if (const auto* audio = dynamic_cast<const Types::Audio*>(&content)) {
        return Text(audio->AudioUrl);
    }
    if (const auto* panorama = dynamic_cast<const Types::PanoramaImage*>(&content)) {
        return Text(panorama->ImageUrl);
    }
    if (const auto* image = dynamic_cast<const Types::SimpleImage*>(&content)) {
        return Text(image->ImageUrl);
    }
    if (const auto* video = dynamic_cast<const Types::PanoramaVideo*>(&content)) {
        // The quality suffix goes only onto a non-empty address: alone it would pass Save's empty
        // check and be requested as an address.
        return video->VideoUrl && !video->VideoUrl->empty()
                   ? *video->VideoUrl + Config::VideoQualityVersions[2]
                   : "";
    }
    if (const auto* video = dynamic_cast<const Types::SimpleVideo*>(&content)) {
        return video->VideoUrl && !video->VideoUrl->empty()
                   ? *video->VideoUrl + Config::VideoQualityVersions[0]
                   : "";
    }
    return "";
}

void AssetSaver::SaveAssets(const std::string& datasetUrl, const Models::Ref<Models::Campaign>& campaign,
                            const Models::Ref<Models::Trigger>& lastLoadedTrigger) {
    StartTask(Save(datasetUrl, campaign, lastLoadedTrigger));
}

// Takes its arguments by value because the coroutine outlives the SaveAssets call; references to
// the caller's objects could dangle after a co_await.
korvel::Task AssetSaver::Save(std::string datasetUrl, Models::Ref<Models::Campaign> campaign,
                              Models::Ref<Models::Trigger> trigger) {
    if (!trigger) {
        GetScene().Destroy(&gameObject());
        co_return;
    }
    LocalStorage::SaveTriggerDataToFile(campaign, trigger);
    for (const auto& content : Models::Present(trigger->Contents)) {
        const std::string path = LocalStorage::GetSavedAssetPath(trigger, content);
        std::error_code missing;
        // With an error code, exists does not throw: a check that fails yields false and the
        // content is downloaded. A file already there is skipped without comparing its content.
        if (path.empty() || std::filesystem::exists(path, missing)) {
            continue;
        }
        const std::string address = DownloadAddress(*content);
        if (address.empty()) {
            continue;
        }
        korvel::HttpRequest request;
        request.url = address;
        const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
        auto answered = korvel::WaitUntilDone(transfer);
        co_await answered;
        if (transfer->Response().Succeeded()) {
            DebugLog("Save asset download complete");
            LocalStorage::SaveContent(trigger, content, transfer->Response().body);
        } else {
            DebugLog("Could not download asset");
        }
    }
    const std::string identifier = Text(trigger->Identifier);
    bool datasetSaved = false;
    for (const std::string& folder : LocalStorage::GetTriggerDatasetPaths()) {
        // The list covers the dataset folders of all saved triggers, so the folder name decides:
        // for "ab12" a path ending in ab12/Dataset/ab12 counts as saved.
        datasetSaved = datasetSaved || Utils::StringTools::GetFilenameFromPath(folder) == identifier;
    }
    if (!datasetSaved && !datasetUrl.empty()) {
        korvel::HttpRequest request;
        request.url = datasetUrl;
        const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
        auto answered = korvel::WaitUntilDone(transfer);
        co_await answered;
        if (transfer->Response().Succeeded()) {
            DebugLog("Saving dataset for trigger");
            LocalStorage::SaveTriggerDataset(trigger, transfer->Response().body);
        } else {
            DebugLog("Could not download dataset");
        }
    }
    // Must stay the last step, since the component running this task goes with its object.
    GetScene().Destroy(&gameObject());
}

} // namespace Korvel
