#pragma once

#include "base/Event.h"
#include "engine/gui/events/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>

namespace korvel {
class GameObject;
class ScrollRect;
} // namespace korvel

namespace Korvel {

/// Pull to refresh on a vertical scroll view: while its content is dragged down past its top a
/// bubble shows above it, and releasing a pull longer than `refreshThreshold` canvas units tells
/// `Refreshed`.
class ScrollRectHandler final : public korvel::Component, public korvel::IEndDragHandler {
public:
    static void Describe(korvel::Properties<ScrollRectHandler>& properties);

    korvel::Event<> Refreshed;
    /// Show the bubble while the content is pulled.
    bool SendRefreshEvent = true;
    /// The bubble's template (a resource path).
    std::string RefreshBubblePrefab;

    /// How far the content is dragged down beyond its top, in canvas units; 0 when it is not.
    float PullDistance() const;
    korvel::GameObject* RefreshBubble() const { return refreshBubble.Get(); }

    void OnEndDrag(korvel::PointerEventData& eventData) override;

protected:
    void OnCreate() override;

private:
    void OnScrolled();

    korvel::Handle<korvel::ScrollRect> scroll;
    float refreshThreshold = 130;
    korvel::Handle<korvel::GameObject> refreshBubble;
};

} // namespace Korvel
