#pragma once

#include "engine/gui/events/EventHandlers.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Korvel {

/// Relays the drag, press and release of the slider on its object; the seek bar sets the three
/// callbacks, each of which may be empty.
class SliderHandler final : public korvel::Component,
                            public korvel::IDragHandler,
                            public korvel::IPointerDownHandler,
                            public korvel::IPointerUpHandler {
public:
    std::function<void()> Drag;
    std::function<void()> PointerDown;
    std::function<void()> PointerUp;

    void OnDrag(korvel::PointerEventData& /*eventData*/) override {
        if (Drag) {
            Drag();
        }
    }
    void OnPointerDown(korvel::PointerEventData& /*eventData*/) override {
        if (PointerDown) {
            PointerDown();
        }
    }
    void OnPointerUp(korvel::PointerEventData& /*eventData*/) override {
        if (PointerUp) {
            PointerUp();
        }
    }
};

} // namespace Korvel
