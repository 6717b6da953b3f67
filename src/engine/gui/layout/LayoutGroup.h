#pragma once

#include "base/Maths.h"
#include "engine/gui/layout/LayoutInterfaces.h"
#include "engine/render/text/TextLayout.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <vector>

namespace korvel {

class RectTransform;

/// Space kept clear inside a rectangle's edges, in canvas units.
struct RectOffset {
    static void Describe(Properties<RectOffset>& properties);

    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;

    int Horizontal() const { return Left + Right; }
    int Vertical() const { return Top + Bottom; }
};

/// Base of the controllers that place their children's rectangles: the active children that are
/// not ignored, in order, inside `Padding`, aligned by `ChildAlignment` when they leave room. The
/// group itself asks for the size its children need (as a layout element), so groups nest and a
/// ContentSizeFitter can size a group to its contents. Placed children are anchored to the
/// group's top-left corner.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    static void Describe(Properties<LayoutGroup>& properties);

    RectOffset Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    // ILayoutElement: the sizes computed from the children.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin[0]; }
    float PreferredWidth() const override { return totalPreferred[0]; }
    float FlexibleWidth() const override { return totalFlexible[0]; }
    float MinHeight() const override { return totalMin[1]; }
    float PreferredHeight() const override { return totalPreferred[1]; }
    float FlexibleHeight() const override { return totalFlexible[1]; }
    void AddLayoutInputs(ChangeKey& key) const override;

    /// The children it places, as of the last layout.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren; }

protected:
    void OnCreate() override;

    RectTransform& OwnRect() const;
    /// The fraction of free space before the children along `axis` (0 left/top, 1 right/bottom).
    float AlignmentOnAxis(int axis) const;
    /// Where a block of `requiredSpaceWithoutPadding` starts along `axis`, from the left or top edge.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    /// Puts `child` at `position` from the left or top edge along `axis`; with `size`, sizes it too.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float scale = 1);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale);

    std::vector<RectTransform*> rectChildren;
    float totalMin[2] = {0, 0};
    float totalPreferred[2] = {0, 0};
    float totalFlexible[2] = {0, 0};
};

/// Children in a row (horizontal) or a column (vertical), `Spacing` apart. With "control child
/// size" the group sets the children's sizes from what they ask (minimum, then preferred, then a
/// share of the flexible space); "force expand" gives every child a flexible share of at least one.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Properties<HorizontalOrVerticalLayoutGroup>& properties);

    float Spacing = 0;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
    bool ChildControlWidth = true;
    bool ChildControlHeight = true;
    bool ChildScaleWidth = false;
    bool ChildScaleHeight = false;
    /// Places the children last first.
    bool ReverseArrangement = false;

    void AddLayoutInputs(ChangeKey& key) const override;

protected:
    void CalculateAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Properties<HorizontalLayoutGroup>& properties);
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Properties<VerticalLayoutGroup>& properties);
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

KORVEL_ENUM(GridCorner, UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3)
KORVEL_ENUM(GridAxis, Horizontal = 0, Vertical = 1)
KORVEL_ENUM(GridConstraint, Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2)

/// Children in cells of `CellSize`, filled from `StartCorner` along `StartAxis`: as many columns as
/// fit the width (Flexible), or a fixed number of columns or rows.
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Describe(Properties<GridLayoutGroup>& properties);

    GridCorner StartCorner = GridCorner::UpperLeft;
    GridAxis StartAxis = GridAxis::Horizontal;
    Vector2 CellSize{100, 100};
    Vector2 Spacing{0, 0};
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void AddLayoutInputs(ChangeKey& key) const override;

private:
    void SetCellsAlongAxis(int axis);
};

} // namespace korvel
