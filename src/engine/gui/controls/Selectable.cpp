/*
 * Turns pointer, selection and enable events into one visual state and shows it on a graphic or an
 * animator. The handlers record a flag and call EvaluateAndTransition, which lets
 * CurrentSelectionState decide which flag wins, remembers the answer in `shownState` and passes it
 * to the virtual DoStateTransition. RefreshState compares that remembered state with the current
 * one, so changes that arrive without an event, such as a canvas group above, are shown too.
 * Disabling clears the flags and shows Normal, and the next enable starts again without a fade.
 */
#include "engine/gui/controls/Selectable.h"

#include "engine/animation/Animator.h"
#include "engine/gui/core/CanvasGroup.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"

namespace korvel {

void ColorBlock::Describe(Properties<ColorBlock>& properties) {
    properties.Field("NormalColor", &ColorBlock::NormalColor).Hint("Color");
    properties.Field("HighlightedColor", &ColorBlock::HighlightedColor).Hint("Color");
    properties.Field("PressedColor", &ColorBlock::PressedColor).Hint("Color");
    properties.Field("SelectedColor", &ColorBlock::SelectedColor).Hint("Color");
    properties.Field("DisabledColor", &ColorBlock::DisabledColor).Hint("Color");
    properties.Field("ColorMultiplier", &ColorBlock::ColorMultiplier).Range(1, 5);
    properties.Field("FadeDuration", &ColorBlock::FadeDuration);
}

void SpriteState::Describe(Properties<SpriteState>& properties) {
    properties.Field("HighlightedSprite", &SpriteState::HighlightedSprite);
    properties.Field("PressedSprite", &SpriteState::PressedSprite);
    properties.Field("SelectedSprite", &SpriteState::SelectedSprite);
    properties.Field("DisabledSprite", &SpriteState::DisabledSprite);
}

void Selectable::Describe(Properties<Selectable>& properties) {
    // The table is given the field itself, so a write through it does not pass SetInteractable;
    // RefreshState then notices that the state differs.
    properties.Field("Interactable", &Selectable::interactable);
    properties.Field("Transition", &Selectable::Transition);
    properties.Field("Colors", &Selectable::Colors);
    properties.Field("SpriteState", &Selectable::SpriteState);
    properties.Field("TargetGraphic", &Selectable::TargetGraphic);
}

void Selectable::OnCreate() {
    RequireRect(gameObject());
}

void Selectable::OnEnable() {
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Cleared first, so a control disabled while it is held does not come back as pressed when it
    // is enabled again.
    pointerInside = false;
    pointerDown = false;
    hasSelection = false;
    // The selection is dropped only when this object holds it; disabling one control must not
    // deselect another.
    if (EventSystem* events = EventSystem::Current();
        events && events->CurrentSelectedGameObject() == &gameObject()) {
        events->SetSelectedGameObject(nullptr);
    }
    // Called directly because EvaluateAndTransition returns early for a control that is not active
    // and enabled, which would leave the old state on the graphic.
    DoStateTransition(SelectionState::Normal, true);
    shown = false;
}

// May return null when the handle is empty and the object has no graphic, so DoStateTransition has
// to allow for that.
Graphic* Selectable::Target() const {
    if (Graphic* target = TargetGraphic.Get()) {
        return target;
    }
    return GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable) {
        return;
    }
    // The flag changes before the selection is dropped, so a transition set off by the deselection
    // already evaluates to Disabled.
    interactable = value;
    if (!interactable) {
        if (EventSystem* events = EventSystem::Current();
            events && events->CurrentSelectedGameObject() == &gameObject()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(gameObject()).interactable;
}

// The order of the checks is the priority: Disabled, Pressed, Selected, Highlighted, Normal. A
// control that was clicked and still has the pointer over it therefore shows Selected, not
// Highlighted, until it loses the selection.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown) {
        return SelectionState::Pressed;
    }
    if (hasSelection) {
        return SelectionState::Selected;
    }
    if (pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::RefreshState() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Polled, so an unchanged state must cost no new transition: restarting the fade on each call
    // would keep it from finishing. The change is instant only when nothing has been shown since
    // the last disable.
    if (!shown || CurrentSelectionState() != shownState) {
        EvaluateAndTransition(!shown);
    }
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    shownState = CurrentSelectionState();
    shown = true;
    DoStateTransition(shownState, instant);
}

// Shows `state` in the way `Transition` selects. ColorTint and SpriteSwap need a target graphic,
// while Animation works on the object's own animator and ignores the target.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* target = Target();
    switch (Transition) {
    case SelectableTransition::None:
        return;
    case SelectableTransition::ColorTint: {
        if (!target) {
            return;
        }
        Color tint = Colors.NormalColor;
        switch (state) {
        case SelectionState::Normal:
            tint = Colors.NormalColor;
            break;
        case SelectionState::Highlighted:
            tint = Colors.HighlightedColor;
            break;
        case SelectionState::Pressed:
            tint = Colors.PressedColor;
            break;
        case SelectionState::Selected:
            tint = Colors.SelectedColor;
            break;
        case SelectionState::Disabled:
            tint = Colors.DisabledColor;
            break;
        }
        const float m = Colors.ColorMultiplier;
        // Alpha is multiplied like the colour channels, and each channel is capped at 1. With a
        // multiplier of 1.5 the default disabled tint goes from about 0.78 to 1 (1.18 capped) in
        // red, green and blue, and from about 0.50 to 0.75 in alpha.
        tint = {std::min(1.0f, tint.r * m), std::min(1.0f, tint.g * m), std::min(1.0f, tint.b * m),
                std::min(1.0f, tint.a * m)};
        target->CrossFadeColor(tint, instant ? 0.0f : Colors.FadeDuration, true, true);
        return;
    }
    case SelectableTransition::SpriteSwap: {
        // The cast of a null pointer gives null, so a missing target and a graphic that is not an
        // image both leave here.
        auto* image = dynamic_cast<UiImage*>(target);
        if (!image) {
            return;
        }
        if (!normalSpriteKnown || (shownState == SelectionState::Normal && state == SelectionState::Normal)) {
            normalSprite = image->Sprite;
            normalSpriteKnown = true;
        }
        std::shared_ptr<Sprite> sprite;
        switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            sprite = SpriteState.HighlightedSprite;
            break;
        case SelectionState::Pressed:
            sprite = SpriteState.PressedSprite;
            break;
        case SelectionState::Selected:
            sprite = SpriteState.SelectedSprite;
            break;
        case SelectionState::Disabled:
            sprite = SpriteState.DisabledSprite;
            break;
        }
        image->Sprite = sprite ? sprite : normalSprite;
        return;
    }
    case SelectableTransition::Animation: {
        auto* animator = GetComponent<Animator>();
        if (!animator || !animator->IsActiveAndEnabled()) {
            return;
        }
        // Indexed by the numeric value of SelectionState, so the names must stay in the enum's
        // order: Pressed is 2 and picks "Pressed".
        static const char* const triggers[] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
        // All five are reset before one is set, so a trigger left over from an earlier state
        // cannot compete with the new one.
        for (const char* trigger : triggers) {
            animator->ResetTrigger(trigger);
        }
        animator->SetTrigger(triggers[static_cast<int>(state)]);
        return;
    }
    }
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelectedGameObject(&gameObject());
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A control that is not interactable cannot take the selection, but the press is still
    // recorded below. It keeps showing Disabled, and turns to Pressed if it becomes interactable
    // while the pointer is held.
    if (IsInteractable()) {
        Select();
    }
    pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // With the press gone the state falls back to whichever flag is next in priority, usually
    // Selected, because the press also selected the control.
    pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection = false;
    EvaluateAndTransition(false);
}

} // namespace korvel
