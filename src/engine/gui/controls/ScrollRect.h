#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "engine/gui/events/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace korvel {

class RectTransform;

KORVEL_ENUM(ScrollMovementType, Unrestricted = 0, Elastic = 1, Clamped = 2)

/// Scrolls `Content` inside `Viewport` (its own rectangle when empty) by dragging, horizontally
/// and/or vertically. Past the edges an elastic scroll view stretches with resistance and springs
/// back in about `Elasticity` seconds; a clamped one stops. With `Inertia` it keeps moving after
/// release, slowing to `DecelerationRate` of its speed per second. Movement runs on unscaled time.
/// `OnValueChanged` gives the normalized position (0..1 per axis: 0 is the left and the bottom).
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    static void Describe(Properties<ScrollRect>& properties);

    Handle<RectTransform> Content;
    Handle<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovementType MovementType = ScrollMovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 1;
    Event<Vector2> OnValueChanged;

    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = Vector2(0); }
    bool IsDragging() const { return dragging; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate(float deltaTime) override;

private:
    struct Box {
        Vector2 min{0};
        Vector2 max{0};
        Vector2 Size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };
    RectTransform& ViewRect() const;
    void UpdateBounds();
    Box ContentBounds() const;
    /// How far the content must move to be back in bounds after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Vector2 velocity{0};
    bool dragging = false;
    bool scrolling = false;
    Vector2 pointerStartLocal{0};
    Vector2 contentStartPosition{0};
    Box viewBounds;
    Box contentBounds;
    Box previousViewBounds;
    Box previousContentBounds;
    Vector2 previousPosition{0};
    bool hasPrevious = false;
};

} // namespace korvel
