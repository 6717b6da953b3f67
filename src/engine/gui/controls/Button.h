#pragma once

#include "base/Event.h"
#include "engine/gui/controls/Selectable.h"

namespace korvel {

/// A control that raises `OnClick` when a pointer goes down and up on it without dragging, while
/// it is interactable.
class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Describe(Properties<Button>& properties);

    Event<> OnClick;

    /// Clicks it as a pointer would (when active and interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override { Press(); }
};

} // namespace korvel
