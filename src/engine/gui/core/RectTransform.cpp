/*
 * Places rectangles relative to their parents from anchors, pivot, size and anchored position. The
 * setters store a value and then run ApplyTree, which writes the local position and goes on to the
 * children with the new rectangle. Code may also move the Transform directly: `placedAt` remembers
 * the last position written here, and AdoptMovedPosition turns a difference into a new anchored
 * position. That has to happen before anchors, pivot or size change, since it reads them.
 */
#include "engine/gui/core/RectTransform.h"

#include "base/Statics.h"
#include "engine/scene/GameObject.h"

namespace korvel {
namespace {

struct ShapeCounter {
    std::uint64_t generation = 1;
};

void PlaceChildren(Transform& transform, const Rect& rect) {
    for (Transform* child : transform.Children()) {
        if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) {
            childRect->ApplyTree(rect);
        } else {
            // An object without a RectTransform counts as an empty parent, the same as
            // ParentRectangle reports, but the walk goes on to rectangles further down.
            PlaceChildren(*child, Rect{});
        }
    }
}

/// Moves `transform` to `position` in its parent's plane, keeping its depth; returns `position`.
Vector2 MoveTo(Transform& transform, Vector2 position) {
    const Vector3 local = transform.LocalPosition();
    // Writes only a real move, so placing an unchanged tree leaves its transforms alone.
    if (local.x != position.x || local.y != position.y) {
        transform.SetLocalPosition({position.x, position.y, local.z});
    }
    return position;
}

} // namespace

void RectTransform::Describe(Properties<RectTransform>& properties) {
    properties.Field("AnchorMin", &RectTransform::anchorMin);
    properties.Field("AnchorMax", &RectTransform::anchorMax);
    properties.Field("AnchoredPosition", &RectTransform::anchoredPosition);
    properties.Field("SizeDelta", &RectTransform::sizeDelta);
    properties.Field("Pivot", &RectTransform::pivot);
}

std::uint64_t RectTransform::ShapeGeneration() {
    return Static<ShapeCounter>().generation;
}

void RectTransform::OnCreate() {
    ForceUpdate();
}

void RectTransform::OnEnable() {
    ForceUpdate();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectangle() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect{};
}

// The rectangle in local space, with the pivot at (0, 0). In an 800x600 parent, anchors 0 to 1, a
// size delta of (-20, -20) and a centred pivot give 780x580 from (-390, -290). The parent's size
// is worked out the same way, up the chain.
Rect RectTransform::GetRect() const {
    const Rect parent = ParentRectangle();
    const Vector2 size = Vector2(parent.width, parent.height) * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point in the parent that the anchored position counts from: the pivot's place between the
// two anchors. With both anchors at (1, 1) in a centred 800x600 parent it is (400, 300).
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 parentSize(parentRect.width, parentRect.height);
    const Vector2 lower = parentRect.Min() + parentSize * anchorMin;
    const Vector2 upper = parentRect.Min() + parentSize * anchorMax;
    return lower + (upper - lower) * pivot;
}

void RectTransform::AdoptMovedPosition() const {
    // Before the first placement there is no written position to compare with, so the stored
    // anchored position stands.
    if (!placed) {
        return;
    }
    const Vector3 local = transform().LocalPosition();
    if (local.x != placedAt.x || local.y != placedAt.y) {
        anchoredPosition = Vector2(local) - AnchorReference(ParentRectangle());
        placedAt = Vector2(local);
    }
}

Vector2 RectTransform::AnchoredPosition() const {
    AdoptMovedPosition();
    return anchoredPosition;
}

void RectTransform::ApplyTree(const Rect& parentRect) {
    AdoptMovedPosition();
    // Remembering what was written keeps the next check from taking this placement for an outside
    // move.
    placedAt = MoveTo(transform(), AnchorReference(parentRect) + anchoredPosition);
    placed = true;
    const Vector2 size = Vector2(parentRect.width, parentRect.height) * (anchorMax - anchorMin) + sizeDelta;
    PlaceChildren(transform(), {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
}

void RectTransform::ForceUpdate() {
    ApplyTree(ParentRectangle());
}

// A shape change steps the shared generation. SetAnchoredPosition does not come through here, so
// plain moves leave it as it is.
void RectTransform::Changed(bool shape) {
    if (shape) {
        ++Static<ShapeCounter>().generation;
    }
    ForceUpdate();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == anchorMin) {
        return;
    }
    AdoptMovedPosition();
    anchorMin = value;
    Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == anchorMax) {
        return;
    }
    AdoptMovedPosition();
    anchorMax = value;
    Changed(true);
}

// Sets both anchors with one generation step and one placement, where two separate calls could
// need two.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin && max == anchorMax) {
        return;
    }
    AdoptMovedPosition();
    anchorMin = min;
    anchorMax = max;
    Changed(true);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Comes before the comparison: if the transform was moved from 10 to 25, setting 10 again has
    // to move it back and not return early.
    AdoptMovedPosition();
    if (value == anchoredPosition) {
        return;
    }
    anchoredPosition = value;
    // Only this rectangle moves: what lies below keeps its place within it. A scrolled page moves
    // its content every frame, and placing its thousand objects again each time was most of that.
    placedAt = MoveTo(transform(), AnchorReference(ParentRectangle()) + anchoredPosition);
    placed = true;
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta) {
        return;
    }
    AdoptMovedPosition();
    sizeDelta = value;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot) {
        return;
    }
    AdoptMovedPosition();
    pivot = value;
    Changed(true);
}

// Distance from the lower anchor to the lower-left corner. A size delta of -20, a position of 0
// and a pivot of 0.5 give 10, and OffsetMax gives -10.
Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (Vector2(1) - pivot);
}

// Moves the lower-left corner and keeps the opposite one. Going from 10 to 30 in that example
// makes the size delta -40 and the position 10, so OffsetMax is still -10.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - OffsetMin();
    AdoptMovedPosition();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1) - pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - OffsetMax();
    AdoptMovedPosition();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
    Changed(true);
}

// Corners run from bottom-left over top-left and top-right to bottom-right.
void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect rect = GetRect();
    corners[0] = {rect.x, rect.y, 0};
    corners[1] = {rect.x, rect.y + rect.height, 0};
    corners[2] = {rect.x + rect.width, rect.y + rect.height, 0};
    corners[3] = {rect.x + rect.width, rect.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    const Matrix4& toWorld = transform().LocalToWorld();
    for (Vector3& corner : corners) {
        corner = MultiplyPoint(toWorld, corner);
    }
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentRectangle();
    const float parentSize = i == 0 ? parent.width : parent.height;
    Vector2 delta = sizeDelta;
    // Takes off the part the anchors already stretch over: a size of 500 in a parent 800 wide with
    // anchors 0 to 1 needs a delta of -300.
    delta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    AdoptMovedPosition();
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // The inset counts inwards from the edge. From the right with inset 10, size 100 and pivot 0.5
    // the position is -60, so the rectangle spans -110 to -10 from that edge.
    anchoredPosition[axis] = fromEnd ? -inset - size * (1 - pivot[axis]) : inset + size * pivot[axis];
    Changed(true);
}

// Adds a RectTransform when the object has none, so callers can rely on getting one.
RectTransform& RequireRect(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        return *rect;
    }
    return *object.AddComponent<RectTransform>();
}

} // namespace korvel
