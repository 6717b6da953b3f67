/*
 * Scrolls a content rectangle behind a view by changing its anchored position. Drag and wheel
 * handlers move the content at once, and OnLateUpdate then does what needs time: springing back,
 * gliding, measuring the drag speed and reporting changes. The shared state is viewBounds and
 * contentBounds, both in the view's local space. UpdateBounds must refresh them before
 * CalculateOffset or the normalized positions are worked out, since those read the stored boxes.
 */
#include "engine/gui/controls/ScrollRect.h"

#include "engine/gui/core/RectTransform.h"
#include "engine/gui/core/RectTransformUtility.h"
#include "engine/scene/Engine.h"

#include <cmath>

namespace korvel {

void ScrollRect::Describe(Properties<ScrollRect>& properties) {
    properties.Field("Content", &ScrollRect::Content);
    properties.Field("Viewport", &ScrollRect::Viewport);
    properties.Field("Horizontal", &ScrollRect::Horizontal);
    properties.Field("Vertical", &ScrollRect::Vertical);
    properties.Field("MovementType", &ScrollRect::MovementType);
    properties.Field("Elasticity", &ScrollRect::Elasticity);
    properties.Field("Inertia", &ScrollRect::Inertia);
    properties.Field("DecelerationRate", &ScrollRect::DecelerationRate).Range(0, 1);
    properties.Field("ScrollSensitivity", &ScrollRect::ScrollSensitivity);
}

void ScrollRect::OnCreate() {
    RequireRect(gameObject());
}

// Makes the next OnLateUpdate record a starting state without raising OnValueChanged.
void ScrollRect::OnEnable() {
    hasPrevious = false;
}

void ScrollRect::OnDisable() {
    dragging = false;
    scrolling = false;
    velocity = Vector2(0);
}

// Without a Viewport the object's own rectangle serves as the view.
RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* view = Viewport.Get()) {
        return *view;
    }
    return RequireRect(gameObject());
}

ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* content = Content.Get();
    if (!content) {
        return {};
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    const Matrix4 toView = ViewRect().transform().WorldToLocal();
    // The box starts inside out so that the first corner replaces both ends. Taking the extremes
    // of four corners gives an upright box around the content even if it is rotated relative to
    // the view.
    Box box{Vector2(1e30f), Vector2(-1e30f)};
    for (const Vector3& corner : corners) {
        const Vector2 local(MultiplyPoint(toView, corner));
        box.min = glm::min(box.min, local);
        box.max = glm::max(box.max, local);
    }
    return box;
}

void ScrollRect::UpdateBounds() {
    const Rect view = ViewRect().GetRect();
    viewBounds = {view.Min(), view.Max()};
    contentBounds = ContentBounds();
    RectTransform* content = Content.Get();
    if (!content) {
        return;
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = contentBounds.Size();
    Vector2 center = (contentBounds.min + contentBounds.max) * 0.5f;
    const Vector2 excess = viewBounds.Size() - size;
    const Vector2 pivot = content->Pivot();
    // Widening to the view's size means that content that fits has nothing to scroll. For a view
    // from 0 to 100 and content from 0 to 40 with pivot 0, the excess is 60, the centre moves from
    // 20 to 50 and the box becomes 0 to 100.
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds.Size()[axis];
        }
    }
    contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that brings the content's edges back to the view after a move by `delta`.
// With a view from 0 to 100 and content from 0 to 300, a delta of 20 leaves a gap on the left and
// gives -20; a delta of -250 puts the right edge at 50 and gives 50. Axes that do not scroll give
// 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0);
    if (MovementType == ScrollMovementType::Unrestricted) {
        return offset;
    }
    const Vector2 min = contentBounds.min + delta;
    const Vector2 max = contentBounds.max + delta;
    if (Horizontal) {
        const float maxOffset = viewBounds.max.x - max.x;
        const float minOffset = viewBounds.min.x - min.x;
        // UpdateBounds makes the content at least as large as the view, so a gap cannot open at
        // both ends and the order of the two tests does not matter. The small margin absorbs
        // rounding.
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (Vertical) {
        const float maxOffset = viewBounds.max.y - max.y;
        const float minOffset = viewBounds.min.y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Damps a pull past the edge: the result grows ever more slowly and stays below the view's size. A
// pull of 100 in a view of 100 gives about 35.5. The sign follows the pull, and an empty view
// returns early to avoid dividing by zero.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = Content.Get();
    if (!content) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    if (!Horizontal) {
        position.x = current.x;
    }
    if (!Vertical) {
        position.y = current.y;
    }
    // The bounds are refreshed after a move so that they match the new position.
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Stops content that is still gliding before a new drag takes over.
    velocity = Vector2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !Content) {
        return;
    }
    UpdateBounds();
    pointerStartLocal = RectTransformUtility::ScreenPointToLocalPointInRectangle(
                            ViewRect(), eventData.position, eventData.PressEventCamera())
                            .value_or(Vector2(0));
    contentStartPosition = Content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !IsActiveAndEnabled() || !Content) {
        return;
    }
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        ViewRect(), eventData.position, eventData.PressEventCamera());
    if (!local) {
        return;
    }
    UpdateBounds();
    // The position is worked out from the start of the drag, not from the last event, so clamping
    // and damping do not add up over many events.
    Vector2 position = contentStartPosition + (*local - pointerStartLocal);
    const Vector2 offset = CalculateOffset(position - Content->AnchoredPosition());
    position += offset;
    // The offset has already put the content back at the edge; subtracting the damped part lets it
    // stretch. Pulled 100 past the left edge of a view of 100, the offset is -100, the damped part
    // about -35.5, and the content rests 35.5 past the edge.
    if (MovementType == ScrollMovementType::Elastic) {
        if (offset.x != 0) {
            position.x -= RubberDelta(offset.x, viewBounds.Size().x);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, viewBounds.Size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !Content) {
        return;
    }
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheels count down as positive; content moves up.
    delta.y *= -1;
    // With a single scrolling axis the stronger wheel component drives it: a delta of (3, -1) on a
    // vertical list becomes (0, 3).
    if (Vertical && !Horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (Horizontal && !Vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0;
    }
    Vector2 position = Content->AnchoredPosition() + delta * ScrollSensitivity;
    // Elastic content may overshoot here; OnLateUpdate pulls it back.
    if (MovementType == ScrollMovementType::Clamped) {
        position += CalculateOffset(position - Content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
    scrolling = true;
}

void ScrollRect::OnLateUpdate(float) {
    RectTransform* content = Content.Get();
    if (!content) {
        return;
    }
    UpdateBounds();
    // Unscaled time lets scrolling go on while game time is stopped.
    const float deltaTime = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2(0));
    if (!dragging && (offset != Vector2(0) || velocity != Vector2(0)) && deltaTime > 0) {
        const Vector2 anchored = content->AnchoredPosition();
        Vector2 position = anchored;
        for (int axis = 0; axis < 2; ++axis) {
            if (MovementType == ScrollMovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                // A wheel step in this frame makes the spring three times slower, so that it does
                // not fight the wheel.
                const float smoothTime = Elasticity * (scrolling ? 3.0f : 1.0f);
                position[axis] = Mathf::SmoothDamp(anchored[axis], anchored[axis] + offset[axis], speed,
                                                   std::max(1e-4f, smoothTime), deltaTime);
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
                velocity[axis] = speed;
            } else if (Inertia) {
                // DecelerationRate is the share of speed left after one second, and the power
                // makes the result independent of the frame rate. At a rate of 0.25 and a step of
                // 0.5 s the factor is 0.5, so 800 drops to 400.
                velocity[axis] *= std::pow(DecelerationRate, deltaTime);
                if (std::abs(velocity[axis]) < 1) {
                    velocity[axis] = 0;
                }
                position[axis] += velocity[axis] * deltaTime;
            } else {
                velocity[axis] = 0;
            }
        }
        if (MovementType == ScrollMovementType::Clamped) {
            position += CalculateOffset(position - anchored);
        }
        SetContentAnchoredPosition(position);
    }
    // Follows the drag's speed gradually, so one jerky frame does not set the glide after release:
    // a step of 0.02 s takes in a fifth of the new value. It has to run before previousPosition is
    // overwritten below.
    if (dragging && Inertia && deltaTime > 0) {
        const Vector2 newVelocity = (content->AnchoredPosition() - previousPosition) / deltaTime;
        velocity = Lerp(velocity, newVelocity, deltaTime * 10);
    }
    const Vector2 now = content->AnchoredPosition();
    if (!hasPrevious || !(viewBounds == previousViewBounds) || !(contentBounds == previousContentBounds) ||
        now != previousPosition) {
        if (hasPrevious) {
            OnValueChanged.Raise(NormalizedPosition());
        }
        previousViewBounds = viewBounds;
        previousContentBounds = contentBounds;
        // Stores the position read before the event, so a handler that moves the content causes
        // another report in the next frame.
        previousPosition = now;
        hasPrevious = true;
    }
    scrolling = false;
}

// 0 means the left edges meet, 1 the right ones. With a view from 0 to 100 and content from -50 to
// 250, 200 units are hidden and the result is 50 / 200 = 0.25.
float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds.Size().x - viewBounds.Size().x;
    if (hidden <= 0.001f) {
        return viewBounds.min.x > contentBounds.min.x ? 1.0f : 0.0f;
    }
    return (viewBounds.min.x - contentBounds.min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds.Size().y - viewBounds.Size().y;
    // Content that fits leaves nothing to divide by, so the answer is one of the two ends.
    if (hidden <= 0.001f) {
        return viewBounds.min.y > contentBounds.min.y ? 1.0f : 0.0f;
    }
    return (viewBounds.min.y - contentBounds.min.y) / hidden;
}

Vector2 ScrollRect::NormalizedPosition() {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

// The inverse of the getters: for 0.25 with 200 units hidden and the view starting at 0, the
// content's lower edge has to be at -50, and the anchored position shifts by the difference. It
// writes to the content directly, so an axis with scrolling switched off moves as well.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = Content.Get();
    if (!content) {
        return;
    }
    UpdateBounds();
    const float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    const float wantedMin = viewBounds.min[axis] - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    const float moved = anchored[axis] + wantedMin - contentBounds.min[axis];
    if (std::abs(anchored[axis] - moved) > 0.01f) {
        anchored[axis] = moved;
        content->SetAnchoredPosition(anchored);
        // Otherwise leftover speed would carry the content away from the requested place.
        velocity[axis] = 0;
        UpdateBounds();
    }
}

} // namespace korvel
