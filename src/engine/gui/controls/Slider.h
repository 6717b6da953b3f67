#pragma once

#include "base/Event.h"
#include "engine/gui/controls/Selectable.h"

namespace korvel {

class RectTransform;

KORVEL_ENUM(SliderDirection, LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3)

/// A value between `MinValue` and `MaxValue` (whole numbers only when `WholeNumbers`), shown by a
/// fill rectangle (anchored from the start to the value, or a filled image's amount) and a handle
/// (anchored at the value), each inside its parent. Pressing or dragging anywhere in the handle's
/// parent moves the value there; dragging the handle keeps the point that was grabbed.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    static void Describe(Properties<Slider>& properties);

    Handle<RectTransform> FillRect;
    Handle<RectTransform> HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;
    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    Event<float> OnValueChanged;

    float Value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as 0..1 between the minimum and the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnLateUpdate(float deltaTime) override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    int Axis() const;
    bool Reversed() const;

    float value = 0;
    Vector2 grabOffset{0};
    /// The inputs the visuals were last made from.
    float shownNormalized = -1;
    SliderDirection shownDirection = SliderDirection::LeftToRight;
};

} // namespace korvel
