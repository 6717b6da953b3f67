#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace korvel {
class UiImage;
}

namespace Korvel {

/// The progress ring in front of content while a trigger loads, one per loading content parent.
/// The content side counts the elements to load and reports each finished one and the progress
/// of the one loading; the ring (the image on the object named "Progress") fills accordingly.
class LoaderAnimation final : public korvel::Component {
public:
    void IncreaseTotalLoadableElements();
    void DecreaseTotalLoadableElements();
    /// One more element loaded; the ring shows it.
    void LoadedElement();
    /// `progress` (0..1) of the element loading now, on top of those loaded. With nothing to
    /// load the ring stays empty. Nothing when the loader has no ring.
    void UpdateProgress(float progress);
    /// Destroys the loader's object.
    void Remove();

    int TotalToLoad() const { return totalToLoad; }
    int AlreadyLoaded() const { return alreadyLoaded; }
    /// The ring's fill now; 0 without a ring.
    float Fill() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void FindRing();
    void ChangeTotal(int by);

    korvel::Handle<korvel::UiImage> progressBar;
    int totalToLoad = 0;
    int alreadyLoaded = 0;
    /// The ring's share per element: 1 / totalToLoad, 0 while there is nothing to load.
    float oneStep = 0;
};

} // namespace Korvel
