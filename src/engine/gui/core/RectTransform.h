#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

namespace korvel {

KORVEL_ENUM(RectAxis, Horizontal = 0, Vertical = 1)
KORVEL_ENUM(RectEdge, Left = 0, Right = 1, Top = 2, Bottom = 3)

/// The rectangle of a UI object, placed in its parent's rectangle. It drives the x and y of its
/// object's local position (z and the rotation and scale stay the transform's own):
///
/// - The anchors (0..1 across the parent's rectangle, from the bottom-left) fix where the corners
///   are tied to the parent: equal anchors tie the rectangle to a point, spread anchors stretch it.
/// - The size is the anchors' span in the parent plus `SizeDelta`.
/// - The pivot (0..1 across the rectangle) is the point placed at the anchors' reference point
///   plus `AnchoredPosition`; it is the object's origin, about which it turns and scales.
///
/// Units are those of the parent's space: canvas units below a canvas. Setting the transform's
/// local position directly is understood as moving the anchored position. Main thread.
class RectTransform final : public Component {
public:
    static void Describe(Properties<RectTransform>& properties);

    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    /// The pivot's offset from the anchors' reference point.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    /// The bottom-left corner's offset from the lower anchor, and the top-right corner's from the upper.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    /// The rectangle in the object's own space, with the pivot at the origin.
    Rect GetRect() const;
    Vector2 Size() const { return {GetRect().width, GetRect().height}; }
    /// Bottom-left, top-left, top-right, bottom-right, in the object's space or the world's.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    /// Makes the size along `axis` equal `size` without touching the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Ties the rectangle to one edge of its parent, `inset` from it, `size` long across it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    /// The rectangle of the parent object; null when the parent has none (or there is no parent).
    RectTransform* ParentRect() const;
    /// Places this object and the rectangles below it now (setters do it by themselves).
    void ForceUpdate();
    /// Grows whenever any rectangle changes shape; caches of sizes compare it.
    static std::uint64_t ShapeGeneration();

    /// For the toolkit: places this object (and those below) inside a parent of rectangle `parentRect`.
    void ApplyTree(const Rect& parentRect);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    /// Takes over a local position that someone else wrote since it was last placed.
    void AdoptMovedPosition() const;
    Rect ParentRectangle() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Changed(bool shape);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    mutable Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    /// The local x and y this component last wrote, to notice writes by others.
    mutable Vector2 placedAt{0, 0};
    mutable bool placed = false;
};

/// The rectangle of `object`, added when it has none (UI components need one).
RectTransform& RequireRect(GameObject& object);

} // namespace korvel
