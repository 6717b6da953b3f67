#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "views/AbstractView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel {
class Template;
}

namespace Korvel {

class AnimatorPlayer;
class LoaderAnimation;
class SimpleBundleLoader;

/// 3-D content authored as a scene package: the package built for this platform is downloaded,
/// a copy of each of its templates placed under the view, its shaders repaired and its animations
/// made one piece of media. A package that cannot be had or placed shows a cube instead, the
/// reason goes to the log, and the view still counts as loaded.
class AssetBundle final : public AbstractView {
public:
    struct DeviceAddress {
        std::string Device;
        std::string Url;
    };
    /// The package addresses, one per platform; none when the record has none.
    std::optional<std::vector<DeviceAddress>> DeviceUrls;

    void SetProperties() override;
    void LoadContent() override;
    void Pause() override;
    void Resume() override;
    void UpdateShader() override;

    AnimatorPlayer* Player() const { return animatorPlayer.Get(); }

protected:
    void OnDestroy() override;

private:
    void gotAssets(const std::vector<std::shared_ptr<const korvel::Template>>& objs);
    void assetLoadFailed(const std::string& reason);
    void releaseLoader();
    void setEmission(bool on);
    static korvel::Task reportProgress(korvel::Handle<SimpleBundleLoader> loader,
                                       korvel::Handle<LoaderAnimation> animation);

    korvel::Handle<SimpleBundleLoader> bundleLoader;
    korvel::Handle<AnimatorPlayer> animatorPlayer;
};

} // namespace Korvel
