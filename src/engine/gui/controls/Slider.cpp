/*
 * Keeps a number between two limits and maps it both ways between pointer position, 0..1 fraction
 * and anchors. A press or drag goes through UpdateDrag to SetNormalizedValue and Set, which
 * clamps, stores, redraws and then raises the event. The limits, the direction and the raw value
 * can also change without Set, so reads clamp again and OnLateUpdate redraws when the fraction or
 * direction differs from what was last shown. `grabOffset` is set on press and used by each drag
 * after it.
 */
#include "engine/gui/controls/Slider.h"

#include "engine/gui/core/RectTransform.h"
#include "engine/gui/core/RectTransformUtility.h"
#include "engine/gui/graphics/UiImage.h"

#include <cmath>

namespace korvel {

void Slider::Describe(Properties<Slider>& properties) {
    properties.Include<Selectable>();
    properties.Field("FillRect", &Slider::FillRect);
    properties.Field("HandleRect", &Slider::HandleRect);
    properties.Field("Direction", &Slider::Direction);
    properties.Field("MinValue", &Slider::MinValue);
    properties.Field("MaxValue", &Slider::MaxValue);
    properties.Field("WholeNumbers", &Slider::WholeNumbers);
    // Writes through the table reach the raw field without clamping or an event; Value and
    // OnLateUpdate make up for the clamping.
    properties.Field("Value", &Slider::value);
}

int Slider::Axis() const {
    return Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft ? 0 : 1;
}

// True when the value grows towards the lower anchor, which makes the fraction `1 - normalized`
// along the axis.
bool Slider::Reversed() const {
    return Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float input) const {
    // The limits are sorted first because std::clamp is undefined when the low bound is above the
    // high one, so `MinValue` may be larger than `MaxValue`.
    float clamped = std::clamp(input, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    if (WholeNumbers) {
        clamped = std::round(clamped);
    }
    return clamped;
}

float Slider::Value() const {
    return Clamp(value);
}

float Slider::NormalizedValue() const {
    // Equal limits leave no range to divide by, so the slider counts as being at its start.
    if (Mathf::Approximately(MinValue, MaxValue)) {
        return 0;
    }
    return Mathf::InverseLerp(MinValue, MaxValue, Value());
}

void Slider::SetNormalizedValue(float normalized) {
    // Goes through SetValue, so the result is clamped, rounded and announced. With limits 0 and 10
    // and whole numbers, 0.37 becomes 3.7 and is stored as 4, and the handle then sits at 0.4.
    SetValue(Mathf::Lerp(MinValue, MaxValue, normalized));
}

void Slider::Set(float input, bool notify) {
    const float next = Clamp(input);
    // Compared after rounding, so a drag over 3.7 and then 4.2 with whole numbers raises the event
    // once, for 4.
    if (next == value) {
        return;
    }
    value = next;
    // Stored and drawn before the event, so listeners that read the slider see the new value.
    UpdateVisuals();
    if (notify) {
        OnValueChanged.Raise(next);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value = Clamp(value);
    UpdateVisuals();
}

void Slider::OnLateUpdate(float) {
    // Limits, direction or a value set through the property table take effect here.
    if (NormalizedValue() != shownNormalized || Direction != shownDirection) {
        // Brings the stored value into the limits without raising OnValueChanged.
        value = Clamp(value);
        UpdateVisuals();
    }
}

void Slider::UpdateVisuals() {
    const float normalized = NormalizedValue();
    shownNormalized = normalized;
    shownDirection = Direction;
    const int axis = Axis();
    if (RectTransform* fill = FillRect.Get()) {
        Vector2 low(0, 0);
        Vector2 high(1, 1);
        auto* image = fill->GetComponent<UiImage>();
        if (image && image->Type == ImageType::Filled) {
            // A filled image shows the value by its amount, so its anchors stay at the full
            // parent; moving them too would apply the value twice.
            image->FillAmount = normalized;
        } else if (Reversed()) {
            // At 0.25 a reversed fill spans 0.75 to 1 of its parent, where a normal one spans 0 to
            // 0.25.
            low[axis] = 1 - normalized;
        } else {
            high[axis] = normalized;
        }
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = HandleRect.Get()) {
        Vector2 low(0, 0);
        Vector2 high(1, 1);
        // Both anchors meet at the value along the axis and stay stretched across it.
        low[axis] = high[axis] = Reversed() ? 1 - normalized : normalized;
        handle->SetAnchors(low, high);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* area = nullptr;
    if (RectTransform* handle = HandleRect.Get()) {
        area = handle->ParentRect();
    }
    if (!area) {
        if (RectTransform* fill = FillRect.Get()) {
            area = fill->ParentRect();
        }
    }
    if (!area) {
        return;
    }
    const Rect rect = area->GetRect();
    const int axis = Axis();
    const float length = axis == 0 ? rect.width : rect.height;
    // An area without length would cause a division by zero below.
    if (length <= 0) {
        return;
    }
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, camera);
    if (!local) {
        return;
    }
    // Measured from the area's lower left corner, less the grab offset. In an area 200 wide, a
    // pointer at 150 with an offset of 10 gives 140 / 200 = 0.7, or 0.3 when reversed.
    const Vector2 fromStart = *local - rect.Min() - grabOffset;
    const float fraction = Mathf::Clamp01(fromStart[axis] / length);
    SetNormalizedValue(Reversed() ? 1 - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    // Reset on each press; an offset kept from an earlier handle grab would shift a press beside
    // the handle.
    grabOffset = Vector2(0);
    const Camera* camera = eventData.PressEventCamera();
    RectTransform* handle = HandleRect.Get();
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition, camera)) {
        if (const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, eventData.pressPosition, camera)) {
            // The value stays put on this press: the offset from the handle's own origin is kept,
            // so the handle does not jump to centre on the pointer.
            grabOffset = *local;
        }
    } else {
        UpdateDrag(eventData, camera);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked again because the slider can be disabled in the middle of a drag.
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    UpdateDrag(eventData, eventData.PressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

} // namespace korvel
