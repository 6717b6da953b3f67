#include "views/models/SimpleBundleLoader.h"

#include "base/Statics.h"
#include "engine/assets/ScenePackage.h"
#include "engine/scene/Engine.h"
#include "platform/phone/Application.h"

#include <optional>

namespace Korvel {

using namespace korvel;

namespace {

/// The app's one package cache, in its data folder.
struct Packages {
    std::optional<PackageCache> cache;
};

PackageCache& Cache() {
    auto& packages = Static<Packages>();
    if (!packages.cache) {
        packages.cache.emplace(Application::State().persistentDataPath / "Packages");
    }
    return *packages.cache;
}

} // namespace

void SimpleBundleLoader::LoadAllAssets(const std::string& URL) {
    StartTask(load(URL));
}

Task SimpleBundleLoader::load(std::string URL) {
    www = Cache().Load(URL, PackageVersion);
    if (www->IsDone()) {
        // The outcome always comes on a later frame; a download's does anyway.
        auto next = NextFrame();
        co_await next;
    }
    while (!www->IsDone()) {
        DownloadProgress = www->Progress();
        auto frameEnd = EndOfFrame();
        co_await frameEnd;
    }
    DownloadProgress = 1;
    if (!www->Error().empty() || !www->Package()) {
        const std::string why = www->Error().empty() ? "the download holds no package" : www->Error();
        AssetLoadingFailed.Raise(why);
        co_return;
    }
    package = www->Package();
    www.reset();
    static const std::vector<std::shared_ptr<const Template>> none;
    AllAssetsLoaded.Raise(package->IsStreamedScene() ? none : package->Templates());
    // A streamed scene stays loaded; a package of objects goes, its copies keeping what they use.
    if (!package->IsStreamedScene()) {
        package->Unload();
    }
}

void SimpleBundleLoader::OnDestroy() {
    StopAllTasks();
    // An abandoned download completes unheard; a package not yet handed on is let go.
    if (package && !package->IsStreamedScene()) {
        package->Unload();
    }
    www.reset();
}

} // namespace Korvel
