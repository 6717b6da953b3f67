#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <memory>
#include <string>

namespace korvel {
class Texture2D;
}

namespace Korvel {

class LoaderAnimation;

/// Fetches one picture for a content view, on an object of its own: the media cache's copy when
/// there is one, else a download that is decoded off the main thread and then cached. Content
/// media come from web addresses; the one local place it reads is the app's own offline copies.
/// A failed fetch (no answer, an HTTP error, a body that is no picture, an address that is
/// neither) gives null and caches nothing, so the next load tries again.
class SimpleTextureLoader final : public korvel::Component {
public:
    /// Raised once with the picture, which then belongs to the receiver, or with null.
    korvel::Event<const std::shared_ptr<korvel::Texture2D>&> TextureLoaded;
    /// 0..1 while the download runs, updated at the end of each frame; never set to 1 here.
    float DownloadProgress = 0;

    /// Starts the one load of this loader. A cached copy or an empty address answers before this
    /// returns; a download on a later frame.
    void LoadTextureFromURL(const std::string& URL);
    /// Puts a loader on a new root object named `name` into `slot`, its picture going to `view`'s
    /// `got`, the download's progress to the view's content parent's loader. A cached copy answers
    /// before this returns, and `got` may then have emptied `slot` already.
    template <class View>
    static void StartFor(View& view, korvel::Handle<SimpleTextureLoader>& slot, const std::string& name,
                         const std::string& url,
                         void (View::*got)(const std::shared_ptr<korvel::Texture2D>&)) {
        SimpleTextureLoader* loader = Create(name);
        slot = loader;
        loader->TextureLoaded.Subscribe(
            &view, [&view, got](const std::shared_ptr<korvel::Texture2D>& texture) { (view.*got)(texture); });
        loader->Start(slot, url, view);
    }

private:
    static SimpleTextureLoader* Create(const std::string& name);
    void Start(const korvel::Handle<SimpleTextureLoader>& slot, const std::string& url,
               const korvel::Component& view);
    /// Feeds the download's progress to `loader` every 0.05 s while both exist.
    void ReportProgressTo(LoaderAnimation* loader);
    korvel::Task LoadTexture(std::string URL);
    void Answer(const std::shared_ptr<korvel::Texture2D>& texture);
};

} // namespace Korvel
