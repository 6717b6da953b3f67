#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace korvel {
class GameObject;
class RectTransform;
} // namespace korvel

namespace Korvel {
class CustomTrackableEventHandler;
class ContentParent;
} // namespace Korvel

namespace Korvel::Utils {

class ContentToolbox;

/// The floating toolbox beside selected content that is not on a print: shown when the content is
/// selected or held, it glides after the content on the screen and hides 2 s after the last hold,
/// when tracking is lost, and when the content goes or is deselected. Lives on a full-screen
/// layer of the menu for the rest of the run.
class ContentToolboxHandler final : public korvel::Component {
public:
    /// Seconds the toolbox stays after a hold.
    float timeVisible = 2;

    /// Shows or hides the toolbox instance; without one it counts as hidden.
    void SetVisibility(bool visible);
    /// Replaces the toolbox with a new one for `toolbox`'s content, following `objToFollow`.
    void CreateToolbox(const ContentToolbox& toolbox, korvel::GameObject* objToFollow);

    bool IsVisible() const { return isVisible; }
    korvel::GameObject* Toolbox() const { return currentToolbox.Get(); }
    korvel::GameObject* Followed() const { return objectToFollow.Get(); }
    float HideTimer() const { return hideTimer; }

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;

private:
    void onSelectedChanged(ContentParent* parent);
    void onObjectHeld(korvel::GameObject* held);
    void onTrackingFound();
    /// Where the followed content is, as an offset from the canvas centre in canvas units.
    bool followedScreenPosition(korvel::Vector2& position) const;

    korvel::Handle<korvel::RectTransform> canvasRect;
    korvel::Handle<korvel::GameObject> objectToFollow;
    /// Whether anything was followed at all: a followed object that is gone hides the toolbox.
    bool following = false;
    korvel::Handle<korvel::GameObject> currentToolbox;
    bool isVisible = false;
    korvel::Handle<CustomTrackableEventHandler> customTrackableEventHandler;
    float hideTimer = 2;
};

} // namespace Korvel::Utils
