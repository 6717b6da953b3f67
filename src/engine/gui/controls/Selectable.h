#pragma once

#include "base/Maths.h"
#include "engine/gui/events/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <memory>

namespace korvel {

class Graphic;
class UiImage;
class Sprite;

KORVEL_ENUM(SelectableTransition, None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3)
KORVEL_ENUM(SelectionState, Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4)

/// The tints of a control's states, multiplied by `ColorMultiplier` and faded in over
/// `FadeDuration` seconds of unscaled time.
struct ColorBlock {
    static void Describe(Properties<ColorBlock>& properties);

    Color NormalColor{1, 1, 1, 1};
    Color HighlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color PressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color SelectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color DisabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float ColorMultiplier = 1;
    float FadeDuration = 0.1f;
};

/// The sprites of a control's states for SpriteSwap (the target image's own sprite when normal).
struct SpriteState {
    static void Describe(Properties<SpriteState>& properties);

    std::shared_ptr<Sprite> HighlightedSprite;
    std::shared_ptr<Sprite> PressedSprite;
    std::shared_ptr<Sprite> SelectedSprite;
    std::shared_ptr<Sprite> DisabledSprite;
};

/// Base of the controls: a state (normal, highlighted while a pointer is over it, pressed while one
/// is down on it, selected after it was pressed, disabled when not interactable or a canvas group
/// above says so) shown on `TargetGraphic` by a colour tint, a sprite swap or animator triggers
/// named after the states ("Normal", "Highlighted", "Pressed", "Selected", "Disabled").
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    static void Describe(Properties<Selectable>& properties);

    SelectableTransition Transition = SelectableTransition::ColorTint;
    korvel::ColorBlock Colors;
    korvel::SpriteState SpriteState;
    /// The graphic that shows the state; the object's own graphic when empty.
    Handle<Graphic> TargetGraphic;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Interactable, and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return pointerInside; }
    bool IsPointerDown() const { return pointerDown; }
    /// Selects this control in the event system.
    void Select();

    /// For the toolkit, each frame: shows the state if it changed (interactable set, a canvas group).
    void RefreshState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Shows the current state; `instant` skips the fade.
    void EvaluateAndTransition(bool instant);
    virtual void DoStateTransition(SelectionState state, bool instant);
    Graphic* Target() const;

private:
    bool interactable = true;
    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
    bool shown = false;
    SelectionState shownState = SelectionState::Normal;
    std::shared_ptr<Sprite> normalSprite;
    bool normalSpriteKnown = false;
};

} // namespace korvel
