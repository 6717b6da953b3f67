#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace korvel {
class PackageRequest;
class ScenePackage;
class Template;
} // namespace korvel

namespace Korvel {

/// Downloads one scene package through the app's package cache (version 2 of its address) and
/// reports its object templates, or why there is none. The templates stay usable until the next
/// frame's end; the package is unloaded then, keeping whatever copies were made of them.
class SimpleBundleLoader final : public korvel::Component {
public:
    static constexpr int PackageVersion = 2;

    /// The package's templates, in its order; empty for a streamed-scene or an empty package.
    korvel::Event<const std::vector<std::shared_ptr<const korvel::Template>>&> AllAssetsLoaded;
    /// No package was obtained, with the reason.
    korvel::Event<const std::string&> AssetLoadingFailed;
    /// 0..1 of the download; 1 once it has finished, whatever its outcome.
    float DownloadProgress = 0;

    /// Starts loading and returns at once; exactly one of the events follows on a later frame.
    void LoadAllAssets(const std::string& URL);

protected:
    void OnDestroy() override;

private:
    korvel::Task load(std::string URL);

    std::shared_ptr<korvel::PackageRequest> www;
    std::shared_ptr<korvel::ScenePackage> package;
};

} // namespace Korvel
