/*
 * Measures and places a group's children in a row, a column or a grid. The horizontal input pass
 * gathers the children into rectChildren, and the later passes reuse that list, so it has to run
 * first. Each input pass stores minimum, preferred and flexible totals for its axis; rows and
 * columns read them back when placing children on that axis, while the grid works out its cells
 * again from the rectangle. Positions are measured from the top-left corner, downwards on the
 * vertical axis, and SetChildAlongAxis turns them into anchored positions.
 */
#include "engine/gui/layout/LayoutGroup.h"

#include "engine/gui/core/ChangeKey.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/layout/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace korvel {
namespace {

float AxisOf(Vector2 value, int axis) {
    return axis == 0 ? value.x : value.y;
}

// Gives 1 when scale is not asked for, so callers can multiply by the result without a branch.
float ScaleOf(const RectTransform& child, int axis, bool useScale) {
    if (!useScale) {
        return 1;
    }
    const Vector3 scale = child.transform().LocalScale();
    return axis == 0 ? scale.x : scale.y;
}

} // namespace

void RectOffset::Describe(Properties<RectOffset>& properties) {
    properties.Field("Left", &RectOffset::Left);
    properties.Field("Right", &RectOffset::Right);
    properties.Field("Top", &RectOffset::Top);
    properties.Field("Bottom", &RectOffset::Bottom);
}

// ---- LayoutGroup ----

void LayoutGroup::Describe(Properties<LayoutGroup>& properties) {
    properties.Field("Padding", &LayoutGroup::Padding);
    properties.Field("ChildAlignment", &LayoutGroup::ChildAlignment);
}

void LayoutGroup::OnCreate() {
    RequireRect(gameObject());
}

RectTransform& LayoutGroup::OwnRect() const {
    return RequireRect(gameObject());
}

// Rebuilds the list from scratch, in child order. Derived groups call this before they measure
// anything; the vertical pass does not gather again, so children added between the passes wait for
// the next horizontal one.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren.clear();
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) {
            continue;
        }
        bool ignored = false;
        for (const Component* component : object.Components()) {
            const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component);
            // One enabled ignorer that says yes is enough to leave the child out; a disabled one
            // has no say.
            if (ignorer && component->IsActiveAndEnabled() && ignorer->IgnoreLayout()) {
                ignored = true;
            }
        }
        if (!ignored) {
            rectChildren.push_back(rect);
        }
    }
}

void LayoutGroup::AddLayoutInputs(ChangeKey& key) const {
    key.Add(Padding.Left).Add(Padding.Right).Add(Padding.Top).Add(Padding.Bottom).Add(ChildAlignment);
    // The group's own size decides the surplus and, in a grid, the number of cells, so a resize
    // has to alter the key even when no field does.
    key.Add(OwnRect().GetRect());
}

// Reads the alignment as a 3 x 3 table stored row by row: the remainder is the column, the
// quotient the row. Value 5 gives column 2 and row 1, so 1.0 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(ChildAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// Where the content block begins, measured from the left or top edge. With width 200, paddings of
// 10 and 10 and content of 100, the surplus is 80; centred, the start is 10 + 40 = 50. The surplus
// may be negative: content of 220 gives -40 and a start of -10, so the overflow spills evenly over
// both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? Padding.Horizontal() : Padding.Vertical());
    const Rect rect = OwnRect().GetRect();
    const float available = axis == 0 ? rect.width : rect.height;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? Padding.Left : Padding.Top) + surplus * AlignmentOnAxis(axis);
}

// Axis 0 is horizontal and 1 vertical. SetChildrenAlongAxis reads these totals back, so they have
// to be current for an axis before its children are placed.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

// Moves the child on one axis and keeps its size, for children the group does not control.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float scale) {
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 size = child.SizeDelta();
    const Vector2 pivot = child.Pivot();
    // The anchored position is that of the pivot, so the pivot's share of the scaled size is
    // added. The vertical axis points up while position counts down, hence the negation and 1 -
    // pivot. Position 10, size 40, pivot 0.5 and scale 1 give x = 30, or y = -30.
    anchored[axis] = axis == 0 ? position + size[axis] * pivot[axis] * scale
                               : -position - size[axis] * (1 - pivot[axis]) * scale;
    child.SetAnchoredPosition(anchored);
}

// Sets size and position on one axis and keeps the other axis's values, so the two passes do not
// undo each other's work.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale) {
    // Both anchors have to meet in one point: only then is the size delta the child's full size
    // rather than a difference from the parent's.
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 delta = child.SizeDelta();
    delta[axis] = size;
    child.SetSizeDelta(delta);
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    anchored[axis] =
        axis == 0 ? position + size * pivot[axis] * scale : -position - size * (1 - pivot[axis]) * scale;
    child.SetAnchoredPosition(anchored);
}

// ---- Horizontal and vertical ----

void HorizontalOrVerticalLayoutGroup::Describe(Properties<HorizontalOrVerticalLayoutGroup>& properties) {
    properties.Include<LayoutGroup>();
    properties.Field("Spacing", &HorizontalOrVerticalLayoutGroup::Spacing);
    properties.Field("ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::ChildForceExpandWidth);
    properties.Field("ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::ChildForceExpandHeight);
    properties.Field("ChildControlWidth", &HorizontalOrVerticalLayoutGroup::ChildControlWidth);
    properties.Field("ChildControlHeight", &HorizontalOrVerticalLayoutGroup::ChildControlHeight);
    properties.Field("ChildScaleWidth", &HorizontalOrVerticalLayoutGroup::ChildScaleWidth);
    properties.Field("ChildScaleHeight", &HorizontalOrVerticalLayoutGroup::ChildScaleHeight);
    properties.Field("ReverseArrangement", &HorizontalOrVerticalLayoutGroup::ReverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::AddLayoutInputs(ChangeKey& key) const {
    LayoutGroup::AddLayoutInputs(key);
    key.Add(Spacing)
        .Add(ChildForceExpandWidth)
        .Add(ChildForceExpandHeight)
        .Add(ChildControlWidth)
        .Add(ChildControlHeight)
        .Add(ChildScaleWidth)
        .Add(ChildScaleHeight)
        .Add(ReverseArrangement);
    // Children it does not size are laid out by their own sizes (and scales, when asked).
    if (ChildControlWidth && ChildControlHeight && !ChildScaleWidth && !ChildScaleHeight) {
        return;
    }
    // Walks the live children rather than rectChildren, which holds just what the last horizontal
    // input pass gathered. The set is wider than the laid out one: children that ignore the layout
    // are included too.
    for (const Transform* child : transform().Children()) {
        if (!child->gameObject().ActiveSelf()) {
            continue;
        }
        if (const auto* rect = child->gameObject().GetComponent<RectTransform>()) {
            key.Add(rect->SizeDelta()).Add(Vector2(child->LocalScale()));
        }
    }
}

// Yields unscaled sizes; callers apply the child's scale. Measuring and placing both go through
// here, so a child's share matches what was added to the totals.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
    if (!controlSize) {
        min = AxisOf(child.SizeDelta(), axis);
        // An uncontrolled child cannot shrink or grow, so its current size serves as both minimum
        // and preferred.
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) {
        // Raises the weight to at least 1 and keeps larger ones. This holds for uncontrolled
        // children too: their cell grows, while the child keeps its size and is aligned inside it.
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, bool isVertical) {
    const auto padding = static_cast<float>(axis == 0 ? Padding.Horizontal() : Padding.Vertical());
    const bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const bool useScale = axis == 0 ? ChildScaleWidth : ChildScaleHeight;
    const bool forceExpand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    float min = padding;
    float preferred = padding;
    float flexible = 0;
    // True when this axis runs across the arrangement: axis 1 of a row or axis 0 of a column. For
    // a column on axis 1, true != true is false, so the children are stacked along it.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren) {
        float childMin = 0;
        float childPreferred = 0;
        float childFlexible = 0;
        ChildSizes(*child, axis, controlSize, forceExpand, childMin, childPreferred, childFlexible);
        const float scale = ScaleOf(*child, axis, useScale);
        childMin *= scale;
        childPreferred *= scale;
        childFlexible *= scale;
        if (alongOtherAxis) {
            // Across the arrangement the children lie side by side, so the largest one decides;
            // along it, in the other branch, sizes and gaps add up.
            min = std::max(childMin + padding, min);
            preferred = std::max(childPreferred + padding, preferred);
            flexible = std::max(childFlexible, flexible);
        } else {
            min += childMin + Spacing;
            preferred += childPreferred + Spacing;
            flexible += childFlexible;
        }
    }
    // The loop adds a gap after each child, one more than there are between them. Three children
    // of 50 with spacing 10 and padding 20 come to 20 + 180 - 10 = 190. An empty group has added
    // no gap and stays at its padding.
    if (!alongOtherAxis && !rectChildren.empty()) {
        min -= Spacing;
        preferred -= Spacing;
    }
    // A child may report a preferred size below its minimum; the total must not, since placing
    // interpolates from minimum to preferred.
    preferred = std::max(min, preferred);
    SetLayoutInputForAxis(min, preferred, flexible, axis);
}

// Takes the arrangement direction as CalculateAlongAxis does, and needs that method to have run
// for the same axis with the same flag, as it relies on the totals stored there.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect rect = OwnRect().GetRect();
    const float size = axis == 0 ? rect.width : rect.height;
    const bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const bool useScale = axis == 0 ? ChildScaleWidth : ChildScaleHeight;
    const bool forceExpand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto padding = static_cast<float>(axis == 0 ? Padding.Horizontal() : Padding.Vertical());
    const int count = static_cast<int>(rectChildren.size());

    if (alongOtherAxis) {
        const float inner = size - padding;
        for (int i = 0; i < count; ++i) {
            RectTransform& child = *rectChildren[static_cast<std::size_t>(i)];
            float min = 0;
            float preferred = 0;
            float flexible = 0;
            ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = ScaleOf(child, axis, useScale);
            // Across the arrangement a child takes the inner space within its own limits. With
            // size 200, inner 180, minimum 50 and preferred 100 it gets 100, or 180 if flexible.
            // With less inner space than its minimum it keeps the minimum and overflows. The inner
            // max keeps the upper bound from falling below the lower one, which std::clamp
            // requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // Aligns the child inside the cell it was granted: a cell of 180, a child of 80
                // and alignment 0.5 shift it by 50.
                const float offsetInCell = (required - AxisOf(child.SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    // Stays at the leading padding when there is no surplus, so children that overflow run past
    // the far edge whatever the alignment.
    float position = static_cast<float>(axis == 0 ? Padding.Left : Padding.Top);
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred[axis];
    if (surplus > 0) {
        if (totalFlexible[axis] == 0) {
            // No child wants the surplus, so the block as a whole is aligned. StartOffset adds the
            // padding itself, so it is taken out of the total here.
            position = StartOffset(axis, totalPreferred[axis] - padding);
        } else if (totalFlexible[axis] > 0) {
            // Space per unit of flexible weight: a surplus of 60 over a total weight of 3 gives
            // 20, so a child of weight 2 grows by 40.
            flexibleMultiplier = surplus / totalFlexible[axis];
        }
    }
    float minMaxLerp = 0;
    // Shrinks all children by the same fraction between minimum and preferred. Totals of 100 and
    // 300 in a size of 200 give 0.5, putting each child halfway. Equal totals would divide by
    // zero, so the fraction stays 0 and the minimum sizes are used.
    if (totalMin[axis] != totalPreferred[axis]) {
        minMaxLerp = Mathf::Clamp01((size - totalMin[axis]) / (totalPreferred[axis] - totalMin[axis]));
    }
    for (int n = 0; n < count; ++n) {
        // Reversing changes only the order of visiting: positions still grow from the start, so
        // the last child comes first.
        const int i = ReverseArrangement ? count - 1 - n : n;
        RectTransform& child = *rectChildren[static_cast<std::size_t>(i)];
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = ScaleOf(child, axis, useScale);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        // The fraction is 1 whenever there is a surplus over a larger preferred total, so flexible
        // space is added on top of preferred sizes.
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, position, childSize, scale);
        } else {
            const float offsetInCell = (childSize - AxisOf(child.SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, position + offsetInCell, scale);
        }
        // Advances by the scaled cell, not by the child's own size. The totals were built from
        // scaled sizes as well, so the cells add up to the measured length.
        position += childSize * scale + Spacing;
    }
}

void HorizontalLayoutGroup::Describe(Properties<HorizontalLayoutGroup>& properties) {
    properties.Include<HorizontalOrVerticalLayoutGroup>();
}
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Has to come first: the measuring below loops over the list this call rebuilds.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0, false);
}
// Measures across the row, so the tallest child sets the height; it uses the children gathered by
// the horizontal pass.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalculateAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::Describe(Properties<VerticalLayoutGroup>& properties) {
    properties.Include<HorizontalOrVerticalLayoutGroup>();
}
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Fills rectChildren before the widths are compared; both of the column's passes then work on
    // the same children.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalculateAlongAxis(1, true);
}
// Across the column, so each child gets its own width and start, independent of its siblings.
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- Grid ----

void GridLayoutGroup::Describe(Properties<GridLayoutGroup>& properties) {
    properties.Include<LayoutGroup>();
    properties.Field("StartCorner", &GridLayoutGroup::StartCorner);
    properties.Field("StartAxis", &GridLayoutGroup::StartAxis);
    properties.Field("CellSize", &GridLayoutGroup::CellSize);
    properties.Field("Spacing", &GridLayoutGroup::Spacing);
    properties.Field("Constraint", &GridLayoutGroup::Constraint);
    properties.Field("ConstraintCount", &GridLayoutGroup::ConstraintCount).Range(1, 1000);
}

void GridLayoutGroup::AddLayoutInputs(ChangeKey& key) const {
    LayoutGroup::AddLayoutInputs(key);
    // Child sizes are not needed in the key, since the grid gives each gathered child CellSize
    // whatever it had before.
    key.Add(StartCorner).Add(StartAxis).Add(CellSize).Add(Spacing).Add(Constraint).Add(ConstraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren.size());
    // Keeps a zero or negative count set from code from becoming a divisor; the property range
    // limits only what goes through the properties.
    const int constraint = std::max(1, ConstraintCount);
    int minColumns = 0;
    int preferredColumns = 0;
    if (Constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = constraint;
    } else if (Constraint == GridConstraint::FixedRowCount) {
        // Columns needed to hold all children in the fixed rows, rounded up: 7 children in 3 rows
        // need 3. The small subtraction keeps an exact quotient with float error from rounding up,
        // so 6 in 3 stays 2.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(constraint) - 0.001f));
    } else {
        // Free to wrap, the grid can shrink to one column, and prefers a roughly square shape: 10
        // children give a root of 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const auto padding = static_cast<float>(Padding.Horizontal());
    // Each column counts with a gap and the last gap is taken off: 3 columns of 100 with spacing
    // 10 and padding 20 come to 20 + 330 - 10 = 340. The flexible size of -1 asks for no share.
    SetLayoutInputForAxis(
        padding + (CellSize.x + Spacing.x) * static_cast<float>(minColumns) - Spacing.x,
        padding + (CellSize.x + Spacing.x) * static_cast<float>(preferredColumns) - Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren.size());
    const int constraint = std::max(1, ConstraintCount);
    int minRows = 0;
    if (Constraint == GridConstraint::FixedColumnCount) {
        minRows =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(constraint) - 0.001f));
    } else if (Constraint == GridConstraint::FixedRowCount) {
        minRows = constraint;
    } else {
        // The row count depends on the current width, so the horizontal layout has to be applied
        // before this pass for the height to match.
        const float width = OwnRect().GetRect().width;
        const int columns =
            std::max(1, static_cast<int>(std::floor(
                            (width - static_cast<float>(Padding.Horizontal()) + Spacing.x + 0.001f) /
                            (CellSize.x + Spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
    }
    const float space = static_cast<float>(Padding.Vertical()) +
                        (CellSize.y + Spacing.y) * static_cast<float>(minRows) - Spacing.y;
    // Minimum and preferred are equal, as the rows cannot be squeezed once the columns are
    // settled.
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(rectChildren.size());
    if (axis == 0) {
        // Sizes first; positions follow once both axes are known.
        for (RectTransform* child : rectChildren) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(CellSize);
        }
        return;
    }
    const Rect rect = OwnRect().GetRect();
    const int constraint = std::max(1, ConstraintCount);
    int cellsX = 1;
    int cellsY = 1;
    if (Constraint == GridConstraint::FixedColumnCount) {
        cellsX = constraint;
        if (count > cellsX) {
            // Integer division rounded up: 7 children in 3 columns take 2 full rows and one more
            // for the rest.
            cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
        }
    } else if (Constraint == GridConstraint::FixedRowCount) {
        cellsY = constraint;
        if (count > cellsY) {
            cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
        }
    } else {
        auto fit = [](float space, float padding, float cell, float spacing) {
            // Cells that take up no space fit without limit, and dividing by their step must be
            // avoided. The huge count is clamped to the children present before it is used for
            // sizes.
            if (cell + spacing <= 0) {
                return INT_MAX;
            }
            return std::max(
                1, static_cast<int>(std::floor((space - padding + spacing + 0.001f) / (cell + spacing))));
        };
        cellsX = fit(rect.width, static_cast<float>(Padding.Horizontal()), CellSize.x, Spacing.x);
        cellsY = fit(rect.height, static_cast<float>(Padding.Vertical()), CellSize.y, Spacing.y);
    }
    // Splits the corner value into two flags: the remainder mirrors columns, the quotient mirrors
    // rows. Value 3 sets both, so filling starts at the bottom-right.
    const int cornerX = static_cast<int>(StartCorner) % 2;
    const int cornerY = static_cast<int>(StartCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    const int atLeastOne = std::max(1, count);
    if (StartAxis == GridAxis::Horizontal) {
        perMainAxis = cellsX;
        // Counts the cells in use rather than those that fit, so alignment works on the occupied
        // block. With 5 children and room for 3 columns and 4 rows, this gives 3 columns and 2
        // rows. Wrapping still goes by perMainAxis.
        actualX = std::clamp(cellsX, 1, atLeastOne);
        actualY = std::clamp(cellsY, 1, static_cast<int>(std::ceil(static_cast<float>(count) / perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, atLeastOne);
        actualX = std::clamp(cellsX, 1, static_cast<int>(std::ceil(static_cast<float>(count) / perMainAxis)));
    }
    actualY = std::max(1, actualY);
    actualX = std::max(1, actualX);
    // The block's size without padding, with one gap fewer than cells: 3 columns of 100 and
    // spacing 10 measure 320.
    const Vector2 required(
        static_cast<float>(actualX) * CellSize.x + static_cast<float>(actualX - 1) * Spacing.x,
        static_cast<float>(actualY) * CellSize.y + static_cast<float>(actualY - 1) * Spacing.y);
    // StartOffset brings in the padding and the alignment, giving the top-left corner of the
    // block.
    const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (StartAxis == GridAxis::Horizontal) {
            // Fills a whole row before moving down: with 3 per row, child 4 lands in column 1 of
            // row 1. The other branch fills columns first.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        if (cornerX == 1) {
            // Mirrors within the occupied columns, so column 0 of 3 becomes 2 and the block itself
            // stays where alignment put it.
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        RectTransform& child = *rectChildren[static_cast<std::size_t>(i)];
        // Both axes are placed in this one pass. Column 2 with a start of 10, cells of 100 and
        // spacing 10 begins at 10 + 220 = 230. Scale is fixed at 1, so the grid ignores the
        // children's own scale.
        SetChildAlongAxis(child, 0, start.x + (CellSize.x + Spacing.x) * static_cast<float>(x), CellSize.x,
                          1);
        SetChildAlongAxis(child, 1, start.y + (CellSize.y + Spacing.y) * static_cast<float>(y), CellSize.y,
                          1);
    }
}

} // namespace korvel
